// The zoom levels' input handlers: ZoomCompaInput picks, drags and lets go of a ZoomSelect; ZoomTreeInput
// also judges where the tree is dropped.
#pragma once

#include <vector>

#include "input/InputHandler.h"
#include "platform/physics/PhysicsTypes.h"

namespace lb {

class Collider2D;
class ZoomSelect;

class ZoomCompaInput : public InputHandler {
public:
    LB_OBJECT(ZoomCompaInput, InputHandler)

    /// Picks the first object under the finger that carries a ZoomSelect and selects it.
    void OnSelect() override;
    /// Drags the selection to the finger.
    void OnDrag() override;
    /// Lets go of the selection; no hit test.
    void OnRelease() override;

protected:
    /// Reads the pointer into touchPosWorld2D: world units through the camera, or canvas units for a level
    /// built from widgets (whose colliders live in canvas space). Returns the space to query.
    PhysicsSpace ReadPointer();
    /// Reads the pointer and lists the colliders of its space under it, nearest the camera first, where game
    /// code has put them by now.
    std::vector<Collider2D*> HitsUnderPointer();
    /// Selects the first ZoomSelect under the pointer; none when there is none.
    void PickSelection();

    Ref<ZoomSelect> selected;
};

/// As ZoomCompaInput, but on release the tree dropped on a collider tagged "Target" is laid there and the
/// right sound plays; anything else dropped plays the wrong sound and is let go.
class ZoomTreeInput : public ZoomCompaInput {
public:
    LB_OBJECT(ZoomTreeInput, ZoomCompaInput)

    static constexpr const char* kTargetTag = "Target";

    void OnRelease() override;
};

}  // namespace lb
