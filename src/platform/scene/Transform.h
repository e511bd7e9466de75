// Transform: local position, Euler rotation and scale of a scene object, and its world matrices.
#pragma once

#include <cstring>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneChanges.h"

namespace lb {

/// Rotations are Euler angles in degrees, applied z first, then x, then y. World rotation is reported as the
/// sum of the Euler angles up the tree, which is exact for the game's rotations about z.
class Transform : public Component {
public:
    LB_OBJECT(Transform, Component)
    static void Reflect(FieldsOf<Transform>& f);

    Vec3 localPosition() const { return localPosition_; }
    virtual void SetLocalPosition(Vec3 p) { Change(localPosition_, p); }
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 e) { Change(localEuler_, e); }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { Change(localScale_, s); }

    Vec3 position() const;
    void SetPosition(Vec3 world);
    Vec3 eulerAngles() const;
    void SetEulerAngles(Vec3 world);
    /// The product of the local scales up the tree.
    Vec3 lossyScale() const;

    /// True for the layout rectangles of UI objects, whose positions are canvas units rather than world
    /// units.
    virtual bool IsRect() const { return false; }
    /// Called after the object moved to another parent without keeping its world position.
    virtual void OnParentChanged() {}

    Transform* parent() const;
    Mat4 LocalMatrix() const { return Mat4::TRS(localPosition_, localEuler_, localScale_); }
    Mat4 LocalToWorldMatrix() const;
    Mat4 WorldToLocalMatrix() const { return LocalToWorldMatrix().InverseAffine(); }
    Vec3 TransformPoint(Vec3 local) const { return LocalToWorldMatrix().MultiplyPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocalMatrix().MultiplyPoint(world); }

private:
    static void Change(Vec3& value, Vec3 to) {
        if (std::memcmp(&value, &to, sizeof to) == 0) return;
        value = to;
        CountSceneChange();
    }

    Vec3 localPosition_;
    Vec3 localEuler_;
    Vec3 localScale_ = Vec3::One();
};

}  // namespace lb
