// The keyframe animation player.
#include "platform/anim/AnimationPlayer.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"

namespace lb {

// Advances one clip at a time over the object and its children, then reports the events it passed.
// Awake saves the rest poses that Initialize later writes back, so it has to run before a clip
// moves anything. Play and Update share the current clip and its time, and both set the pose
// before firing events. The current clip is a pointer into `clips`, so that vector must not be
// resized or replaced while a clip plays.
void AnimationPlayer::Reflect(FieldsOf<AnimationPlayer>& f) {
    f.Field("clips", &AnimationPlayer::clips).Field("speed", &AnimationPlayer::speed);
}

void AnimationPlayer::Awake() {
    for (const AnimationClip& clip : clips) {
        for (const AnimationTrack& track : clip.tracks) {
            GameObject* g = track.path.empty() ? gameObject() : gameObject()->Find(track.path);
            if (!g) continue;
            bool known = false;
            // Two tracks on one object, say position and colour of "Arm", share one saved pose,
            // since a pose holds every animated property.
            for (const Pose& p : start_) known = known || p.object.Get() == g;
            if (known) continue;
            const Transform* tf = g->transform();
            Pose pose{g, tf->localPosition(), tf->localEulerAngles(), tf->localScale(), {}, {}};
            if (const auto* r = g->GetComponent<SpriteRenderer>()) {
                pose.sprite = r->sprite;
                pose.color = r->color;
            }
            start_.push_back(pose);
        }
    }
}

const AnimationClip* AnimationPlayer::Find(const std::string& name) const {
    for (const AnimationClip& clip : clips)
        if (clip.name == name) return &clip;
    return nullptr;
}

bool AnimationPlayer::Play(const std::string& name, bool loop) {
    const AnimationClip* clip = Find(name);
    if (!clip) return false;
    playing_ = clip;
    loop_ = loop;
    time_ = 0;
    clip->Sample(*gameObject(), 0);
    // With both bounds 0 the range (0, 0] is empty, so just the events at time 0 or earlier are
    // heard.
    FireEvents(*clip, 0, 0, true);
    return true;
}

void AnimationPlayer::Stop() {
    playing_ = nullptr;
}

void AnimationPlayer::Initialize() {
    Stop();
    speed = 1;
    for (const Pose& p : start_) {
        GameObject* g = p.object.Get();
        if (!g) continue;
        Transform* tf = g->transform();
        tf->SetLocalPosition(p.position);
        tf->SetLocalEulerAngles(p.rotation);
        tf->SetLocalScale(p.scale);
        if (auto* r = g->GetComponent<SpriteRenderer>()) {
            r->sprite = p.sprite;
            r->color = p.color;
        }
    }
}

float AnimationPlayer::Length(const std::string& name) const {
    const AnimationClip* clip = Find(name);
    return clip ? clip->Length() : -1;
}

// The names are copied and the receivers gathered before the first call, so a receiver that starts
// another clip does not change the lists being walked.
void AnimationPlayer::FireEvents(const AnimationClip& clip, float from, float to, bool fromStart) {
    std::vector<std::string> heard;
    for (const AnimationEvent& e : clip.events)
        if ((fromStart && e.time <= 0) || (e.time > from && e.time <= to)) heard.push_back(e.name);
    if (heard.empty()) return;
    std::vector<AnimationEventReceiver*> receivers;
    for (Component* c : gameObject()->GetComponents<Component>())
        if (auto* r = dynamic_cast<AnimationEventReceiver*>(c)) receivers.push_back(r);
    for (const std::string& name : heard)
        for (AnimationEventReceiver* r : receivers) r->OnAnimationEvent(name);
}

void AnimationPlayer::Update() {
    if (!playing_) return;
    const AnimationClip* clip = playing_;
    const float length = clip->Length();
    const float from = time_;
    time_ += Time::DeltaTime() * speed;
    // With length 2, a start at 1.9 and a step of 0.3, the time reaches 2.2 and wraps to 0.2:
    // events in (1.9, 2] are heard first, then those from 0 to 0.2. The test for a positive length
    // keeps the subtraction from running forever.
    if (loop_ && length > 0 && time_ >= length) {
        while (time_ >= length) time_ -= length;
        clip->Sample(*gameObject(), time_);
        FireEvents(*clip, from, length, false);
        FireEvents(*clip, 0, time_, true);
        return;
    }
    const bool ended = time_ >= length;
    if (ended) {
        time_ = length;
        // Cleared before the events go out, so that a Play called from an end event stays in force
        // instead of being stopped here.
        playing_ = nullptr;
    }
    clip->Sample(*gameObject(), time_);
    // Heard after the pose is set, so that an end event sees the last pose; a receiver may play again.
    FireEvents(*clip, from, time_, false);
}

}  // namespace lb
