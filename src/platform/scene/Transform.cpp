// Transform math over the object tree.
#include "platform/scene/Transform.h"

#include "platform/scene/FieldCodec.h"

namespace lb {

// World values are worked out on demand by recursing through parent() to the root. Nothing is
// cached, so each read costs one step per ancestor. The setters convert a world value to a local
// one against the parent's state at that moment, so place a parent before its children.
void Transform::Reflect(FieldsOf<Transform>& f) {
    f.Field("localPosition", &Transform::localPosition_)
        .Field("localEulerAngles", &Transform::localEuler_)
        .Field("localScale", &Transform::localScale_);
}

Transform* Transform::parent() const {
    GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
    return p ? p->transform() : nullptr;
}

Mat4 Transform::LocalToWorldMatrix() const {
    const Transform* p = parent();
    return p ? p->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
    const Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Vec3 Transform::eulerAngles() const {
    const Transform* p = parent();
    return p ? p->eulerAngles() + localEuler_ : localEuler_;
}

// Inverts eulerAngles(): under a parent whose angles sum to 30, a world z of 90 stores 60 locally.
// Angles are not wrapped into 0 to 360.
void Transform::SetEulerAngles(Vec3 world) {
    const Transform* p = parent();
    Change(localEuler_, p ? world - p->eulerAngles() : world);
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    if (!p) return localScale_;
    const Vec3 s = p->lossyScale();
    return {s.x * localScale_.x, s.y * localScale_.y, s.z * localScale_.z};
}

}  // namespace lb
