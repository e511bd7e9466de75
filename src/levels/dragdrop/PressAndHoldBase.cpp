// Press-and-hold targets.
#include "levels/dragdrop/PressAndHoldBase.h"

#include "platform/scene/FieldCodec.h"

namespace lb {

// Runs a countdown for each press: pointer down starts it, exit or up stops it, and
// I_StartHoldTimer is called if it runs out.
void PressAndHoldBase::Reflect(FieldsOf<PressAndHoldBase>& f) {
    f.Field("timeOffset", &PressAndHoldBase::timeOffset);
}

void PressAndHoldBase::OnPointerDown(PointerEventData&) {
    // A second press without a release between would otherwise leave two countdowns running, with
    // holdTimer_ able to stop only the later one.
    StopHoldTimer();
    StartHoldTimer();
}

void PressAndHoldBase::OnPointerExit(PointerEventData&) {
    StopHoldTimer();
}

void PressAndHoldBase::OnPointerUp(PointerEventData&) {
    StopHoldTimer();
}

void PressAndHoldBase::StartHoldTimer() {
    holdTimer_ = StartCoroutine(HoldTimer());
}

void PressAndHoldBase::StopHoldTimer() {
    if (holdTimer_.IsRunning()) StopCoroutine(holdTimer_);
    holdTimer_ = {};
}

Coroutine PressAndHoldBase::HoldTimer() {
    co_await WaitForSeconds(timeOffset);
    I_StartHoldTimer();
}

}  // namespace lb
