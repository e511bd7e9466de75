// EraseLevel1Manager: judges every lifted stroke; one that leaves too much of the must-erase area, or takes
// too much of the must-keep area, undoes every stroke.
#pragma once

#include "platform/scene/Component.h"
#include "platform/time/Coroutine.h"

namespace lb {

class CoverageCounter;
class UndoAllStrokes;
struct PaintFinger;

class EraseLevel1Manager : public Component {
public:
    LB_OBJECT(EraseLevel1Manager, Component)
    static void Reflect(FieldsOf<EraseLevel1Manager>& f);

    Ref<UndoAllStrokes> undoAll;
    /// Watches the area that must be erased.
    Ref<CoverageCounter> winPercent;
    /// Watches the area that must stay.
    Ref<CoverageCounter> losePercent;
    /// The first non-zero percentage the completion event carried; only logged.
    float percent = 0;
    /// Shown for a moment when a stroke that took from the must-keep area is undone (what went wrong); may be
    /// empty.
    Ref<GameObject> keepWarningGO;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnCompleteHandle(float percent);
    void OnFingerUpHandle(const PaintFinger& finger);

private:
    Coroutine IShowWarning();
};

}  // namespace lb
