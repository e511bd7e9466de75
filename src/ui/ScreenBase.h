// ScreenBase: the base of every full-screen panel; shown and hidden by switching its object.
#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace lb {

class ScreenBase : public Component {
public:
    LB_OBJECT(ScreenBase, Component)

    /// One-time set-up, run by the screen manager before the first frame.
    virtual void OnInit() {}
    /// Activates the screen's object.
    virtual void OnShow();
    /// Deactivates it.
    virtual void OnHide();
    virtual void OnRelease() {}
    /// The class's name ("ScreenGame"): the key the manager registers it under.
    virtual std::string GetName() const { return Type()->name; }
};

}  // namespace lb
