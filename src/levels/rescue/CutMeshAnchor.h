// CutMeshAnchor and DetectAnchor: a resting place, and an object that snaps into place when it falls into
// one (a plank that lands as a bridge).
#pragma once

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace lb {

/// A trigger area where a falling DetectAnchor object comes to rest.
class CutMeshAnchor : public Component {
public:
    LB_OBJECT(CutMeshAnchor, Component)
    static void Reflect(FieldsOf<CutMeshAnchor>& f);

    /// Added to the starting position of the object that reaches this anchor.
    Vec3 offset;
};

/// Remembers where it started; on entering a CutMeshAnchor it stops dead (kinematic) at that place plus the
/// anchor's offset, turned as it started.
class DetectAnchor : public Component {
public:
    LB_OBJECT(DetectAnchor, Component)
    static void Reflect(FieldsOf<DetectAnchor>& f);

    /// World position when it was created.
    Vec3 cachePosition;
    /// Rotation (Euler degrees) when it was created.
    Vec3 cacheRotation;

    void Awake() override;
    void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace lb
