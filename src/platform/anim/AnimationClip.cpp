// Keyframe clips.
#include "platform/anim/AnimationClip.h"

#include <algorithm>

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace lb {

// Holds keyframe clips as plain data that content fills through Reflect, and poses an object tree
// from them. Sample finds each track's target under the root, asks Around for the keys on either
// side of the time and writes the blended value. It keeps no playback state, so any time can be
// asked for in any order. Keys must be stored in rising time order, as both Length and Around rely
// on it.
void Keyframe::Reflect(FieldsOf<Keyframe>& f) {
    f.Field("time", &Keyframe::time)
        .Field("value", &Keyframe::value)
        .Field("color", &Keyframe::color)
        .Field("sprite", &Keyframe::sprite);
}

void AnimationTrack::Reflect(FieldsOf<AnimationTrack>& f) {
    f.Field("path", &AnimationTrack::path)
        .Field("property", &AnimationTrack::property)
        .Field("keys", &AnimationTrack::keys);
}

void AnimationEvent::Reflect(FieldsOf<AnimationEvent>& f) {
    f.Field("time", &AnimationEvent::time).Field("name", &AnimationEvent::name);
}

void AnimationClip::Reflect(FieldsOf<AnimationClip>& f) {
    f.Field("name", &AnimationClip::name)
        .Field("length", &AnimationClip::length)
        .Field("tracks", &AnimationClip::tracks)
        .Field("events", &AnimationClip::events);
}

// A positive length set by content wins; otherwise the clip ends at its latest key or event.
// Tracks ending at 0.5 and 1.2 with an event at 1.5 give 1.5.
float AnimationClip::Length() const {
    if (length > 0) return length;
    float end = 0;
    for (const AnimationTrack& track : tracks)
        if (!track.keys.empty()) end = std::max(end, track.keys.back().time);
    for (const AnimationEvent& e : events) end = std::max(end, e.time);
    return end;
}

namespace {

/// The two keys around `time` and how far between them it lies (0 to 1).
struct Span {
    const Keyframe* a;
    const Keyframe* b;
    float t;
};

// The key list must not be empty. Times outside the keys hold the first or last one. Keys at 1 and
// 3 sampled at 1.5 give t = 0.25.
Span Around(const std::vector<Keyframe>& keys, float time) {
    if (time <= keys.front().time) return {&keys.front(), &keys.front(), 0};
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // A time exactly on a key starts from that key, and of two keys at the same time the later
        // one counts.
        if (time < keys[i].time) {
            const Keyframe& a = keys[i - 1];
            const Keyframe& b = keys[i];
            const float gap = b.time - a.time;
            return {&a, &b, gap > 0 ? (time - a.time) / gap : 1};
        }
    }
    return {&keys.back(), &keys.back(), 0};
}

}  // namespace

void AnimationClip::Sample(GameObject& root, float time) const {
    for (const AnimationTrack& track : tracks) {
        if (track.keys.empty()) continue;
        GameObject* target = track.path.empty() ? &root : root.Find(track.path);
        if (!target) continue;
        const Span s = Around(track.keys, time);
        Transform* tf = target->transform();
        switch (track.property) {
            case AnimatedProperty::Position:
                tf->SetLocalPosition(Lerp(s.a->value, s.b->value, s.t));
                break;
            case AnimatedProperty::Rotation:
                // Angles blend as plain numbers: from 350 to 10 the turn goes back through 180,
                // not across 360.
                tf->SetLocalEulerAngles(Lerp(s.a->value, s.b->value, s.t));
                break;
            case AnimatedProperty::Scale:
                tf->SetLocalScale(Lerp(s.a->value, s.b->value, s.t));
                break;
            case AnimatedProperty::Sprite:
                // Pictures cannot blend, so the earlier key's sprite holds until the next key is
                // reached.
                if (auto* r = target->GetComponent<SpriteRenderer>()) r->sprite = s.a->sprite;
                break;
            case AnimatedProperty::Color:
                if (auto* r = target->GetComponent<SpriteRenderer>())
                    r->color = Lerp(s.a->color, s.b->color, s.t);
                break;
        }
    }
}

}  // namespace lb
