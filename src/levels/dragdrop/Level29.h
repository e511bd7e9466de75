// Level 29 of the main campaign: slide the woman to where the falling piano misses her. The one
// drag-and-drop level that can be lost: letting her go in a region sets things falling, and 1.5 s later
// shows whether she was safe.
#pragma once

#include <vector>

#include "core/LevelSingleton.h"
#include "levels/dragdrop/DragAndDropBase.h"
#include "levels/dragdrop/DropHandleBase.h"
#include "platform/time/Coroutine.h"

namespace lb {

class RectTransform;

/// The woman: she slides sideways only, and stays wherever she is let go.
class Level29ItemDragAndDrop : public Level29DragAndDropBase {
    LB_OBJECT(Level29ItemDragAndDrop, Level29DragAndDropBase)
    static void Reflect(FieldsOf<Level29ItemDragAndDrop>& f);

    /// Where she lies when the piano gets her.
    Ref<RectTransform> womansDieTrans;
    Ref<GameObject> womanScareGO;
    Ref<GameObject> womanHappyGO;
    Ref<GameObject> womanDieGO;
    Ref<RectTransform> zoombieTransform;
    /// Where the zombie lies once it is knocked out.
    Ref<RectTransform> zoombieDieTrans;
    Ref<GameObject> zoombieGO;
    Ref<GameObject> zoombieDieGO;

    /// Follows the finger's horizontal movement (over the canvas's scale factor, like every dragged item);
    /// vertical movement never moves her.
    void OnDrag(PointerEventData& e) override;

    /// Safe: she steps down 25 units, happy; the zombie lies knocked out.
    void SetupWinState();
    /// Hit: she lies where the piano got her; so does the zombie.
    void SetupLoseState();
};

/// A win or lose region (`type` WinRegion or LoseRegion). The first region to find her resting inside it,
/// with her centre on its side, locks her there and decides the level.
class Level29Handle : public DropHandleFor<Level29ItemDragAndDrop> {
    LB_OBJECT(Level29Handle, DropHandleBase)
    static void Reflect(FieldsOf<Level29Handle>& f);
    Level29Handle() : DropHandleFor("WIN", true) {}

    /// Pulsed at once on a loss.
    Ref<GameObject> incorrectGO;
    /// Seconds the lost scene stays on screen before the level restarts, so the player sees what happened.
    float loseShowTime = 1.5f;

    void OnTriggerStay2D(Collider2D* other) override;
    void OnLoseLevelHandle() override;

    /// 1.5 s after she was let go: the outcome.
    Coroutine WinStateChange(Level29ItemDragAndDrop* woman);
    Coroutine DieStateChange(Level29ItemDragAndDrop* woman);

private:
    void StartLose(Level29ItemDragAndDrop& woman);
};

/// Holds what falls once she is let go in a region.
class Level29Manager : public LevelSingleton<Level29Manager> {
    LB_OBJECT(Level29Manager, LevelSingleton<Level29Manager>)
    static void Reflect(FieldsOf<Level29Manager>& f);

    /// Each gets a box collider half its rectangle's width and height, then a falling body.
    std::vector<Ref<RectTransform>> objects;

    /// Once: a second call finds them falling.
    void AddBoxBodies();

private:
    bool falling_ = false;
};

}  // namespace lb
