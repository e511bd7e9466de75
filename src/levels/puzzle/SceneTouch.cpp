// The puzzle handlers' touch, hit test and play-area helpers.
#include "levels/puzzle/SceneTouch.h"

#include <algorithm>

#include "core/LevelItem.h"
#include "foundation/Vibration.h"
#include "levels/dragdrop/LevelSounds.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace lb {

namespace {

struct Box {
    Vec2 min, max;
};

Box CornersBox(const RectTransform& rect) {
    Vec3 corners[4];
    rect.GetWorldCorners(corners);
    Box b{corners[0].XY(), corners[0].XY()};
    for (const Vec3& c : corners) {
        b.min = {std::min(b.min.x, c.x), std::min(b.min.y, c.y)};
        b.max = {std::max(b.max.x, c.x), std::max(b.max.y, c.y)};
    }
    return b;
}

/// `at` held within [lo + half, hi - half]; the middle when the room is narrower than the piece.
float Clamp(float at, float half, float lo, float hi) {
    if (hi - lo < 2 * half) return (lo + hi) / 2;
    return std::clamp(at, lo + half, hi - half);
}

}  // namespace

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

void SignalWrong() {
    PlayOnce(AudioType::CLICK_WRONG);
    Vibration::OnWrongAnswer();
}

RectTransform* LayoutOf(const Component& c) {
    return c.transform()->IsRect() ? static_cast<RectTransform*>(c.transform()) : nullptr;
}

Vec2 InsidePlayArea(const RectTransform& piece, Vec2 position) {
    const LevelItem* level = LevelItem::Of(&piece);
    const RectTransform* area = level ? level->PlayArea() : nullptr;
    if (!area) return position;
    const Box own = CornersBox(piece);
    const Vec2 centre = piece.position().XY();
    const Vec2 half{std::max(centre.x - own.min.x, own.max.x - centre.x),
                    std::max(centre.y - own.min.y, own.max.y - centre.y)};
    const Box room = CornersBox(*area);
    return {Clamp(position.x, half.x, room.min.x, room.max.x),
            Clamp(position.y, half.y, room.min.y, room.max.y)};
}

}  // namespace lb
