// PressAndHoldBase: a UI element that fires once a pointer has stayed down on it for `timeOffset` seconds.
#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/PointerEvents.h"

namespace lb {

class PressAndHoldBase : public Component,
                         public IPointerDownHandler,
                         public IPointerExitHandler,
                         public IPointerUpHandler {
public:
    LB_OBJECT(PressAndHoldBase, Component)
    static void Reflect(FieldsOf<PressAndHoldBase>& f);

    /// The hold time in seconds of game time.
    float timeOffset = 1;

    /// Called once when a press has lasted `timeOffset`. The base does nothing.
    virtual void I_StartHoldTimer() {}

    /// Starts the count again from zero.
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

private:
    void StartHoldTimer();
    void StopHoldTimer();
    Coroutine HoldTimer();

    TaskHandle holdTimer_;
};

}  // namespace lb
