// The puzzle handlers' touch, hit test and play-area helpers.
#include "levels/puzzle/SceneTouch.h"

#include "core/LevelItem.h"
#include "levels/PlayAreaBounds.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace lb {

Vec2 TouchInCanvas() {
    const Canvas* canvas = LevelItem::MainCanvas();
    const Vec2 screen = Input::mousePosition();
    return canvas ? canvas->ScreenToCanvas(screen) : screen;
}

std::vector<Collider2D*> CanvasHitsAt(Vec2 point) {
    // A piece moved since the last physics step (dragged, or still falling) is found where it is drawn.
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SyncTransforms();
    QueryFilter filter;
    filter.space = PhysicsSpace::Canvas;
    return Physics2D::OverlapPointAll(point, filter);
}

GameObject* ObjectOf(Collider2D* c) {
    return c ? c->gameObject() : nullptr;
}

RectTransform* LayoutOf(const Component& c) {
    return c.transform()->IsRect() ? static_cast<RectTransform*>(c.transform()) : nullptr;
}

Vec2 InsidePlayArea(const RectTransform& piece, Vec2 position) {
    const LevelItem* level = LevelItem::Of(&piece);
    const RectTransform* area = level ? level->PlayArea() : nullptr;
    if (!area) return position;
    return position + ShiftInside(piece, *area, position - piece.position().XY());
}

}  // namespace lb
