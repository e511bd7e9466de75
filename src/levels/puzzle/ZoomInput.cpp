// Picking and dragging in the zoom levels.
#include "levels/puzzle/ZoomInput.h"

#include "core/LevelItem.h"
#include "levels/dragdrop/LevelSounds.h"
#include "levels/puzzle/ScenePointer.h"
#include "levels/puzzle/ZoomSelect.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"

namespace lb {

// Carries a press from the pointer to a ZoomSelect. Picking stores the first one hit in
// `selected`, dragging passes it the pointer's position, and release clears it. ReadPointer
// chooses canvas or world units, and the hit test queries the same space, so that the point and
// the colliders agree. ZoomTreeInput keeps the picking and dragging but runs a second hit test on
// release.
PhysicsSpace ZoomCompaInput::ReadPointer() {
    const Vec2 screen = Input::mousePosition();
    const lb::LevelItem* level = LevelItem.Get();
    if (level && level->isUiGame) {
        if (const Canvas* canvas = lb::LevelItem::MainCanvas()) {
            touchPosWorld2D = canvas->ScreenToCanvas(screen);
            return PhysicsSpace::Canvas;
        }
    }
    touchPosWorld2D = PointerWorld(cam.Get());
    return PhysicsSpace::World;
}

std::vector<Collider2D*> ZoomCompaInput::HitsUnderPointer() {
    if (ReadPointer() == PhysicsSpace::World) return HitsAt(touchPosWorld2D);
    // HitsAt syncs moved colliders itself on the world path; the canvas query needs it done here.
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SyncTransforms();
    QueryFilter filter;
    filter.space = PhysicsSpace::Canvas;
    return Physics2D::OverlapPointAll(touchPosWorld2D, filter);
}

void ZoomCompaInput::PickSelection() {
    // Cleared first, so a press on empty space leaves no earlier pick to be dragged.
    selected = nullptr;
    for (Collider2D* hit : HitsUnderPointer()) {
        if (auto* pick = hit->GetComponent<ZoomSelect>()) {
            selected = pick;
            break;
        }
    }
}

void ZoomCompaInput::OnSelect() {
    PickSelection();
    if (ZoomSelect* pick = selected.Get()) pick->OnSelect();
}

void ZoomCompaInput::OnDrag() {
    ZoomSelect* pick = selected.Get();
    if (!pick) return;
    // Called only to refresh touchPosWorld2D; no query follows, so the returned space is not
    // needed.
    ReadPointer();
    pick->OnDrag(touchPosWorld2D);
}

void ZoomCompaInput::OnRelease() {
    ZoomSelect* pick = selected.Get();
    if (!pick) return;
    selected = nullptr;
    pick->OnRelease();
}

void ZoomTreeInput::OnRelease() {
    ZoomSelect* pick = selected.Get();
    if (!pick) return;
    selected = nullptr;
    if (auto* tree = dynamic_cast<ZoomTree*>(pick)) {
        for (Collider2D* hit : HitsUnderPointer()) {
            // The dropped tree may itself be among the hits, so the search goes on past colliders
            // with other tags.
            if (hit->gameObject()->tag() != kTargetTag) continue;
            tree->OnTarget(hit->gameObject());
            PlayOnce(AudioType::CLICK_RIGHT);
            // Returns without calling the tree's OnRelease, because OnTarget has already placed
            // it.
            return;
        }
    }
    PlayOnce(AudioType::CLICK_WRONG);
    pick->OnRelease();
}

}  // namespace lb
