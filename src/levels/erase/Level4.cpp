// Level 4's win by completion.
#include "levels/erase/Level4.h"

#include "core/LevelItem.h"
#include "levels/dragdrop/LevelSounds.h"
#include "levels/erase/CoverageCounter.h"
#include "platform/log/Log.h"
#include "platform/paint/PaintableTexture.h"
#include "platform/paint/ScreenPainter.h"
#include "platform/scene/FieldCodec.h"

namespace lb {

// Turns a coverage announcement into a win, either at once or, with waitsForLift set, after the
// last finger has left the screen. The announcement handler parks the percent in heardWhileDown_
// and Update replays it through the same handler, so both routes share the isDone guard.
void Level4Manager::Reflect(FieldsOf<Level4Manager>& f) {
    f.Field("isDone", &Level4Manager::isDone).Field("waitsForLift", &Level4Manager::waitsForLift);
}

void Level4Manager::OnEnable() {
    CoverageCounter::OnCompletedAction().Add({this, &Level4Manager::OnCompletedLevelHandle});
}

void Level4Manager::OnDisable() {
    CoverageCounter::OnCompletedAction().Remove({this, &Level4Manager::OnCompletedLevelHandle});
}

void Level4Manager::Update() {
    // The lift has been judged in this frame's input step: strokes still there stood.
    if (heardWhileDown_ < 0 || ScreenPainter::AnyFingerDown()) return;
    const float heard = heardWhileDown_;
    // Cleared before the paint check, so an announcement whose strokes were undone is dropped and
    // a new one is needed. If 0.95 was parked and some texture is still painted, the handler runs
    // once with 0.95.
    heardWhileDown_ = -1;
    for (const PaintableTexture* t : PaintableTexture::all())
        if (t->IsPainted()) return OnCompletedLevelHandle(heard);
}

void Level4Manager::OnCompletedLevelHandle(float percent) {
    if (isDone) return;
    if (waitsForLift && ScreenPainter::AnyFingerDown()) {
        heardWhileDown_ = percent;
        return;
    }
    isDone = true;
    Log::Error(" WELL DONE:", percent);
    LevelWin();
}

void Level4Manager::LevelWin() {
    PlayOnce(AudioType::CLICK_RIGHT);
    if (LevelItem* level = LevelItem::Of(this)) level->RunWinSequence();
}

}  // namespace lb
