// ScreenBase: the base of every full-screen panel; shown and hidden by switching its object.
#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace lb {

class GameObject;

/// Whether `a` is drawn over `b`: a later root canvas first, then later in the hierarchy.
bool DrawnAbove(const GameObject* a, const GameObject* b);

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
    /// The back action (Escape, the system back key) while this is the topmost shown screen; base nothing.
    virtual void OnBack() {}
    /// The class's name ("ScreenGame"): the key the manager registers it under.
    virtual std::string GetName() const { return Type()->name; }
};

}  // namespace lb
