// PopupBase: the base of every dialog panel, with its opening animation.
#pragma once

#include <string>

#include "platform/scene/Action.h"
#include "platform/scene/Component.h"

namespace lb {

class RectTransform;

class PopupBase : public Component {
public:
    LB_OBJECT(PopupBase, Component)
    static void Reflect(FieldsOf<PopupBase>& f);

    /// The panel that the opening animation scales; may be empty.
    Ref<RectTransform> mainPanel;
    /// Play the opening animation.
    bool isAnim = true;
    /// Called when the opening has finished.
    Action<> OnAppearDone;
    /// Called once when a stackable popup closes, then cleared.
    Action<> actionCloseBase;
    /// Takes part in the opening and closing handling.
    bool isStack = true;

    virtual void OnStart() {}
    virtual void OnInit() {}
    /// Activates the popup's object.
    virtual void OnShow();
    /// Deactivates it.
    virtual void OnHide();
    virtual void OnRelease() {}
    virtual void ActionDoOff() {}
    /// The back action while this is the topmost open popup; base OnHide.
    virtual void OnBack() { OnHide(); }
    /// Scales mainPanel from 0 to 1 over 0.5 s (out-back, real time), then OnAppearDone.
    virtual void DoAppear();
    virtual std::string GetName() const { return Type()->name; }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace lb
