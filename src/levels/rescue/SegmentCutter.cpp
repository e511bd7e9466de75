// Cutting along a swipe.
#include "levels/rescue/SegmentCutter.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/cut/SpriteCutter.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"

namespace lb {

// Splits the objects a segment crosses and lets one part of each drop. CutAlong works in two
// passes: it gathers the cuttable objects from the line cast, then cuts them one by one, so no
// object is cut or moved while the hits are still being walked.
void SegmentCutter::Reflect(FieldsOf<SegmentCutter>& f) {
    f.Field("tfParent", &SegmentCutter::tfParent).Field("layerMask", &SegmentCutter::layerMask);
}

bool SegmentCutter::IsCuttable(const RaycastHit2D& hit) {
    const GameObject* g = hit.collider ? hit.collider->gameObject() : nullptr;
    return g && (g->GetComponent<SpriteRenderer>() || g->GetComponent<MeshRenderer>());
}

void SegmentCutter::CutAlong(Vec2 start, Vec2 end) {
    QueryFilter filter;
    // The default of -1 converts to a mask with all 32 bits set.
    filter.layerMask = std::uint32_t(layerMask);
    // An object with several colliders (a rope and what hangs on it) is hit once per collider; it is cut
    // once, where the segment first meets it.
    std::vector<GameObject*> objects;
    for (const RaycastHit2D& hit : Physics2D::LinecastAll(start, end, filter)) {
        if (!IsCuttable(hit)) continue;
        GameObject* g = hit.collider->gameObject();
        if (std::find(objects.begin(), objects.end(), g) == objects.end()) objects.push_back(g);
    }
    for (GameObject* g : objects) {
        const std::optional<CutPieces> pieces = CutSprite(*g, start, end);
        // Without a second side nothing has come off, so there is no piece to drop.
        if (!pieces || !pieces->secondSide) continue;
        Rigidbody2D* kept = pieces->firstSide ? pieces->firstSide->GetComponent<Rigidbody2D>() : nullptr;
        auto* fallen = pieces->secondSide->AddComponent<Rigidbody2D>();
        // The speed is taken from the kept body before it is made static below; a kept part
        // without a body gives a piece that starts at rest.
        fallen->SetVelocity(kept ? kept->velocity() : Vec2{});
        if (tfParent) pieces->secondSide->SetParent(tfParent.Get(), true);
        if (kept) kept->SetBodyType(RigidbodyType2D::Static);
        fallen->SetBodyType(RigidbodyType2D::Dynamic);
    }
}

}  // namespace lb
