// Anchors for falling pieces.
#include "levels/rescue/CutMeshAnchor.h"

#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace lb {

// Catches a falling object at an anchor. Awake has to record the starting pose before the first
// trigger contact, because the snap is worked out from that pose and the anchor supplies only an
// offset.
void CutMeshAnchor::Reflect(FieldsOf<CutMeshAnchor>& f) {
    f.Field("offset", &CutMeshAnchor::offset);
}

void DetectAnchor::Reflect(FieldsOf<DetectAnchor>& f) {
    f.Field("cachePosition", &DetectAnchor::cachePosition)
        .Field("cacheRotation", &DetectAnchor::cacheRotation);
}

void DetectAnchor::Awake() {
    cachePosition = transform()->position();
    cacheRotation = transform()->eulerAngles();
}

void DetectAnchor::OnTriggerEnter2D(Collider2D* other) {
    const CutMeshAnchor* anchor = other ? other->GetComponent<CutMeshAnchor>() : nullptr;
    if (!anchor) return;
    if (auto* body = GetComponent<Rigidbody2D>()) {
        body->SetBodyType(RigidbodyType2D::Kinematic);
        body->SetVelocity({});
        body->SetAngularVelocity(0);
    }
    // The anchor's own position plays no part: a start at (2, 5, 0) with offset (0, -3, 0) ends at
    // (2, 2, 0).
    transform()->SetPosition(cachePosition + anchor->offset);
    transform()->SetEulerAngles(cacheRotation);
}

}  // namespace lb
