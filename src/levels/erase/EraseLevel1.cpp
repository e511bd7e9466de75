// The stroke judge.
#include "levels/erase/EraseLevel1.h"

#include "levels/dragdrop/LevelSounds.h"
#include "levels/erase/CoverageCounter.h"
#include "platform/log/Log.h"
#include "platform/paint/PaintableTexture.h"
#include "platform/paint/ScreenPainter.h"
#include "platform/scene/FieldCodec.h"

namespace lb {
namespace {
constexpr float kStandsAtMost = 20;  // percent of the must-erase area a stroke may leave
constexpr float kKeepsAtLeast = 85;  // percent of the must-keep area it must leave
constexpr float kWarningSeconds = 0.8f;
}  // namespace

void EraseLevel1Manager::Reflect(FieldsOf<EraseLevel1Manager>& f) {
    f.Field("undoAll", &EraseLevel1Manager::undoAll)
        .Field("winPercent", &EraseLevel1Manager::winPercent)
        .Field("losePercent", &EraseLevel1Manager::losePercent)
        .Field("percent", &EraseLevel1Manager::percent)
        .Field("keepWarningGO", &EraseLevel1Manager::keepWarningGO);
}

void EraseLevel1Manager::OnEnable() {
    CoverageCounter::OnCompletedAction().Add({this, &EraseLevel1Manager::OnCompleteHandle});
    ScreenPainter::OnFingerUp().Add({this, &EraseLevel1Manager::OnFingerUpHandle});
}

void EraseLevel1Manager::OnDisable() {
    CoverageCounter::OnCompletedAction().Remove({this, &EraseLevel1Manager::OnCompleteHandle});
    ScreenPainter::OnFingerUp().Remove({this, &EraseLevel1Manager::OnFingerUpHandle});
}

void EraseLevel1Manager::Update() {
    Log::Error("WIN PER:", winPercent ? winPercent->currPercent : 0.0f);
    Log::Error("LOSE PER:", losePercent ? losePercent->currPercent : 0.0f);
}

void EraseLevel1Manager::OnCompleteHandle(float value) {
    Log::Error(" WELL DONE:", value);
    if (value != 0 && percent <= 0) percent = value;
}

void EraseLevel1Manager::OnFingerUpHandle(const PaintFinger& finger) {
    (void)finger;
    Log::Error("End touch:", percent);
    const float win = winPercent ? winPercent->currPercent : 100;
    const float keep = losePercent ? losePercent->currPercent : 100;
    if (win <= kStandsAtMost && keep >= kKeepsAtLeast) {
        Log::Error("WIN====");
        return;
    }
    Log::Error("LOSE====");
    // A lift that painted nothing (a tap on a button) has nothing to undo and says nothing; with several
    // judges the first one undoes and sounds, and each shows its own must-keep area that was taken from.
    if (undoAll && undoAll->Run()) PlayOnce(AudioType::CLICK_WRONG);
    if (keep < kKeepsAtLeast && keepWarningGO) StartCoroutine(IShowWarning());
}

Coroutine EraseLevel1Manager::IShowWarning() {
    keepWarningGO->SetActive(true);
    co_await WaitForSeconds(kWarningSeconds);
    if (keepWarningGO) keepWarningGO->SetActive(false);
}

}  // namespace lb
