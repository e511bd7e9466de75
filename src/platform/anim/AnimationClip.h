// AnimationClip: named keyframe tracks over an object and its children (position, rotation, scale,
// picture, colour) and the named events along them, as content gives them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Enum.h"
#include "platform/scene/TypeInfo.h"

namespace lb {

class GameObject;

enum class AnimatedProperty : std::int32_t { Position, Rotation, Scale, Sprite, Color };

template <>
struct EnumInfo<AnimatedProperty> {
    static constexpr std::string_view name = "AnimatedProperty";
    static constexpr std::pair<AnimatedProperty, std::string_view> values[] = {
        {AnimatedProperty::Position, "Position"},
        {AnimatedProperty::Rotation, "Rotation"},
        {AnimatedProperty::Scale, "Scale"},
        {AnimatedProperty::Sprite, "Sprite"},
        {AnimatedProperty::Color, "Color"}};
};

/// One key: `value` for position (local), rotation (local Euler degrees) and scale (local); `color` for
/// colour; `sprite` for the picture, which holds until the next key.
struct Keyframe {
    LB_RECORD(Keyframe)
    static void Reflect(FieldsOf<Keyframe>& f);

    float time = 0;
    Vec3 value;
    Color color;
    Ref<Sprite> sprite;
};

/// The keys of one property of one object: `path` names a child of the animated object ("Arm/Hand"),
/// empty for the object itself. Colour and picture act on the object's SpriteRenderer.
struct AnimationTrack {
    LB_RECORD(AnimationTrack)
    static void Reflect(FieldsOf<AnimationTrack>& f);

    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    /// In increasing time.
    std::vector<Keyframe> keys;
};

/// Heard by the components on the animated object when the clip's time passes it.
struct AnimationEvent {
    LB_RECORD(AnimationEvent)
    static void Reflect(FieldsOf<AnimationEvent>& f);

    float time = 0;
    std::string name;
};

struct AnimationClip {
    LB_RECORD(AnimationClip)
    static void Reflect(FieldsOf<AnimationClip>& f);

    std::string name;
    /// Seconds at speed 1; 0 takes the last key's or event's time.
    float length = 0;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;

    float Length() const;
    /// Puts every track's object where the clip has it at `time` (held at the first and last keys).
    void Sample(GameObject& root, float time) const;
};

}  // namespace lb
