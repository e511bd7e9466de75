// Collision2D: what a collision report tells the component that receives it.
#pragma once

#include <vector>

#include "platform/math/Vector.h"

namespace lb {

class Collider2D;
class Rigidbody2D;
class GameObject;

struct ContactPoint2D {
    /// Where the two colliders touch, in the receiving collider's space (world or canvas units).
    Vec2 point;
    /// Unit normal pointing from the other collider towards the receiving one.
    Vec2 normal;
    /// Negative when the shapes overlap; in the receiving collider's units.
    float separation = 0;
};

/// Seen from the receiving side: `collider` is the receiver's collider, `otherCollider` the one it met.
/// The pointers are valid during the report only.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    /// The bodies the colliders belong to; null for a collider without a body.
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    /// The other collider's object.
    GameObject* gameObject = nullptr;
    /// Velocity of the other collider's body relative to this one's, taken when the contact began (enter)
    /// or after the step (stay, exit); units per second.
    Vec2 relativeVelocity;
    /// The touching points after the step; empty in exit reports.
    std::vector<ContactPoint2D> contacts;
};

}  // namespace lb
