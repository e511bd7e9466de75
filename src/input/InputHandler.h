// InputHandler: the base of the per-level input classes that receive select, drag and release from the
// level's InputManager.
#pragma once

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace lb {

class Camera;
class LevelItem;

class InputHandler : public Component {
public:
    LB_OBJECT(InputHandler, Component)
    static void Reflect(FieldsOf<InputHandler>& f);

    /// While false, the poller makes no calls on this handler.
    bool isActive = true;

    /// Keeps the level and the scene's main camera. Subclasses call the base first.
    virtual void OnInit(lb::LevelItem* levelItem);
    /// Finger down.
    virtual void OnSelect() {}
    /// Finger up.
    virtual void OnRelease() {}
    /// Finger moved.
    virtual void OnDrag() {}
    void SetActive(bool active) { isActive = active; }

protected:
    Ref<Camera> cam;
    Ref<lb::LevelItem> LevelItem;
    /// Reads the pointer into `touchPosWorld2D` through `cam` (kept as it was without a camera) and returns
    /// it.
    Vec2 ReadTouchWorld();

    /// The last pointer position in world coordinates; subclasses write it whenever they read the pointer.
    Vec2 touchPosWorld2D;
};

}  // namespace lb
