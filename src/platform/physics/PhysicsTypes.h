// Physics value types shared by bodies, colliders and queries: units, body kinds, force modes and filters.
#pragma once

#include <cstdint>
#include <utility>

#include "platform/math/Vector.h"
#include "platform/scene/Enum.h"

namespace lb {

class TypeRegistry;
class Collider2D;

/// Box2D works in metres. World-space objects use metres directly; objects whose transform is a layout
/// rectangle (Transform::IsRect) live in canvas space, where this many canvas units make one metre.
inline constexpr float kCanvasUnitsPerMetre = 100.0f;

/// Every layer bit set: the default mask of queries.
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class CapsuleDirection2D { Vertical, Horizontal };
/// Force: applied over the next physics step. Impulse: changes the velocity at once.
enum class ForceMode2D { Force, Impulse };

/// Which colliders a query looks at. Canvas-space and world-space colliders never meet: a query sees the
/// colliders of its own space only, and takes and returns positions in that space's units.
enum class PhysicsSpace { World, Canvas };

struct QueryFilter {
    /// Bit i selects the objects on layer i (layers 0 to 31).
    std::uint32_t layerMask = kAllLayers;
    PhysicsSpace space = PhysicsSpace::World;
    bool includeTriggers = true;
};

/// One collider crossed by a segment.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    /// Where the segment enters the collider (the start point for a collider that contains it).
    Vec2 point;
    /// The surface normal there; for a collider containing the start, the reverse of the segment.
    Vec2 normal;
    /// 0 at the start of the segment, 1 at its end.
    float fraction = 0;
    /// From the start, in the query's units.
    float distance = 0;
};

template <>
struct EnumInfo<RigidbodyType2D> {
    static constexpr std::string_view name = "RigidbodyType2D";
    static constexpr std::pair<RigidbodyType2D, std::string_view> values[] = {
        {RigidbodyType2D::Dynamic, "Dynamic"},
        {RigidbodyType2D::Kinematic, "Kinematic"},
        {RigidbodyType2D::Static, "Static"}};
};

template <>
struct EnumInfo<CapsuleDirection2D> {
    static constexpr std::string_view name = "CapsuleDirection2D";
    static constexpr std::pair<CapsuleDirection2D, std::string_view> values[] = {
        {CapsuleDirection2D::Vertical, "Vertical"}, {CapsuleDirection2D::Horizontal, "Horizontal"}};
};

/// Registers the body and collider classes for content.
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace lb
