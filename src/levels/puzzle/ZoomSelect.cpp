// The zoom levels' selectable objects.
#include "levels/puzzle/ZoomSelect.h"

#include "core/LevelItem.h"
#include "levels/dragdrop/LevelSounds.h"
#include "levels/puzzle/Level36.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"

namespace lb {

// Gives the zoom levels' objects their answers to being picked, dragged and let go. The base
// caches a rest position in Awake, follows the drag and returns there on release, and the variants
// add sounds, a drawn line or a win. Awake has to run before the first release, since the release
// reads the cached position.
RectTransform* ZoomSelect::OwnRect() {
    Transform* tf = transform();
    return tf->IsRect() ? static_cast<RectTransform*>(tf) : nullptr;
}

void ZoomSelect::Awake() {
    positionCache = transform()->position();
}

void ZoomSelect::OnRelease() {
    transform()->SetPosition(positionCache);
}

void ZoomSelect::OnDrag(Vec2 positon) {
    transform()->SetPosition({positon.x, positon.y, 0});
}

void Compa::Reflect(FieldsOf<Compa>& f) {
    f.Field("circleObj", &Compa::circleObj);
}

// The pick alone wins; neither a drag nor a release is needed.
void Compa::OnSelect() {
    ZoomSelect::OnSelect();
    if (circleObj) circleObj->SetActive(true);
    PlayOnce(AudioType::CLICK_RIGHT);
    if (LevelItem* level = LevelItem::Of(this)) level->RunWinSequence();
}

void Pencil::Reflect(FieldsOf<Pencil>& f) {
    f.Field("lineRenderer", &Pencil::lineRenderer);
}

void Pencil::OnSelect() {
    ZoomSelect::OnSelect();
    PlayOnce(AudioType::CLICK_WRONG);
}

void Pencil::OnDrag(Vec2 positon) {
    ZoomSelect::OnDrag(positon);
    // The count grows first, then the list, so the new point has a slot: on the third drag call
    // the list has 3 entries and index 2 is written.
    pointCount += 1;
    if (LineRenderer* line = lineRenderer.Get()) {
        line->positions.resize(std::size_t(pointCount));
        line->SetPosition(pointCount - 1, {positon.x, positon.y, 0});
    }
}

void Pencil::OnRelease() {
    ZoomSelect::OnRelease();
    // Reset together with the line's points, so the next stroke starts again at index 0.
    pointCount = 0;
    if (LineRenderer* line = lineRenderer.Get()) line->positions.clear();
}

// OnRelease makes the same OwnRect choice, so an anchored position is never put back as a world
// position, or the reverse.
void Level36Object::Awake() {
    if (RectTransform* rect = OwnRect()) {
        const Vec2 anchored = rect->anchoredPosition();
        positionCache = {anchored.x, anchored.y, 0};
    } else {
        ZoomSelect::Awake();
    }
}

void Level36Object::OnSelect() {
    ZoomSelect::OnSelect();
    PlayOnce(AudioType::CLICK_WRONG);
}

void Level36Object::OnRelease() {
    if (RectTransform* rect = OwnRect())
        rect->SetAnchoredPosition(positionCache.XY());
    else
        ZoomSelect::OnRelease();
}

void ZoomTree::Reflect(FieldsOf<ZoomTree>& f) {
    f.Field("targetScale", &ZoomTree::targetScale)
        .Field("target", &ZoomTree::target)
        .Field("manager", &ZoomTree::manager)
        .Field("tfTarget", &ZoomTree::tfTarget);
}

// Clearing the target lets the tree follow drags again.
void ZoomTree::OnInit(Level_36* level) {
    target = nullptr;
    manager = level;
}

// Setting `target` is what makes OnDrag ignore later drags. Without a tfTarget the tree stays
// where it was dropped, and the manager is still told of the win.
void ZoomTree::OnTarget(GameObject* reached) {
    target = reached;
    if (tfTarget) transform()->SetPosition(tfTarget->transform()->position());
    if (Level_36* level = manager.Get()) level->OnWin();
}

// Sets the scale outright, so picking the tree again does not enlarge it further.
void ZoomTree::OnSelect() {
    transform()->SetLocalScale(targetScale);
}

void ZoomTree::OnDrag(Vec2 positon) {
    if (target) return;
    // Keeps the tree's own depth, where the base class's drag sets z to 0.
    const Vec3 at = transform()->position();
    transform()->SetPosition({positon.x, positon.y, at.z});
}

}  // namespace lb
