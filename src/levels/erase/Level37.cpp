// Level 37.
#include "levels/erase/Level37.h"

#include "core/LevelItem.h"
#include "levels/dragdrop/LevelSounds.h"
#include "levels/erase/CoverageCounter.h"
#include "platform/log/Log.h"
#include "platform/scene/FieldCodec.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace lb {
namespace {
// Counts the level as won on the first completion announced by the coverage counter, and
// separately moves the tool and delays its painting. The manager listens only while enabled, swaps
// the two side views and starts the win sequence. On the tool, the drag handlers keep isDragging
// up to date, and each finger's delayed task reads that flag after its wait to decide whether the
// finger may paint.
constexpr float kToolWait = 0.3f;  // seconds a finger must have dragged the tool before it cleans
}

void Level37Manager::Reflect(FieldsOf<Level37Manager>& f) {
    f.Field("sideViewCravingGO", &Level37Manager::sideViewCravingGO)
        .Field("sideViewNormalGO", &Level37Manager::sideViewNormalGO)
        .Field("isDone", &Level37Manager::isDone);
}

void Level37Manager::OnEnable() {
    CoverageCounter::OnCompletedAction().Add({this, &Level37Manager::OnCompletedLevelHandle});
}

void Level37Manager::OnDisable() {
    CoverageCounter::OnCompletedAction().Remove({this, &Level37Manager::OnCompletedLevelHandle});
}

// Setting isDone before anything else makes later announcements return at once, so the win
// sequence starts from here a single time.
void Level37Manager::OnCompletedLevelHandle(float percent) {
    if (isDone) return;
    isDone = true;
    Log::Error("========WELL DONE lv37:", percent);
    if (sideViewCravingGO) sideViewCravingGO->SetActive(true);
    if (sideViewNormalGO) sideViewNormalGO->SetActive(false);
    PlayOnce(AudioType::CLICK_RIGHT);
    if (LevelItem* level = LevelItem::Of(this)) level->RunWinSequence();
}

void Level37HitScreen::Reflect(FieldsOf<Level37HitScreen>& f) {
    f.Field("offer", &Level37HitScreen::offer);
}

void Level37HitScreen::OnEnable() {
    ScreenPainter::OnEnable();
    toolRect = dynamic_cast<RectTransform*>(transform());
    if (toolRect) cacheStartPos = {toolRect->anchoredPosition().x, toolRect->anchoredPosition().y, 0};
}

void Level37HitScreen::OnBeginDrag(PointerEventData&) {
    isDragging = true;
}

void Level37HitScreen::OnDrag(PointerEventData& eventData) {
    if (!toolRect) return;
    const Canvas* canvas = LevelItem::MainCanvas();
    const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
    // The pointer delta is divided by the canvas scale to get canvas units: at scale 2, a delta of
    // 30 moves the tool 15, plus offer.
    toolRect->SetAnchoredPosition(toolRect->anchoredPosition() + eventData.delta * (1 / scale) + offer);
}

void Level37HitScreen::OnEndDrag(PointerEventData&) {
    isDragging = false;
    if (toolRect) toolRect->SetAnchoredPosition({cacheStartPos.x, cacheStartPos.y});
}

void Level37HitScreen::HandleFingerCustom(const PaintFinger& finger) {
    StartFingerTask(finger.id, IHandleFinger(finger));
}

// The finger is taken by value because the task outlives the call that started it, and a reference
// might no longer be valid after the wait.
Coroutine Level37HitScreen::IHandleFinger(PaintFinger finger) {
    co_await WaitForSeconds(kToolWait);
    if (!isDragging) co_return;
    if (!finger.isHover && IsMissingKey()) CancelPendingFingerTasks(finger.id);
    TakeFinger(finger);
}

}  // namespace lb
