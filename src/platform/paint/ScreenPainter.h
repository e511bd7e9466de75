// ScreenPainter: paints (or erases) on paintable textures under each finger it has taken on, from the
// finger's screen position, and the facility's global finger-up event.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/paint/Brush.h"
#include "platform/paint/PaintableTexture.h"
#include "platform/scene/Action.h"
#include "platform/scene/Component.h"
#include "platform/time/Coroutine.h"

namespace lb {

/// A finger as the painting facility sees it: a touch (the mouse's included), or the hover pointer, the
/// mouse's position while no button is held.
struct PaintFinger {
    int id = 0;
    /// Pixels from the bottom left of the screen.
    Vec2 screenPosition;
    bool isHover = false;
};

/// The hover pointer's finger id.
inline constexpr int kHoverFingerId = -100;

/// The painting system calls the painters in the input step, after the user interface's pointer events of
/// the same frame: a finger that has gone down is offered to every enabled painter (taken at once when
/// `takesFingers`, and passed to HandleFingerCustom in any case); a finger that a painter has taken paints
/// from where it was to where it is, in dabs close enough together that a fast swipe leaves no gap, until it
/// is lifted or cancelled.
class ScreenPainter : public Component {
public:
    LB_OBJECT(ScreenPainter, Component)
    static void Reflect(FieldsOf<ScreenPainter>& f);

    Brush brush;
    /// The textures painted; empty: every paintable texture of the scene.
    std::vector<Ref<PaintableTexture>> textures;
    /// Takes every finger that goes down; off, fingers paint only once handed over with TakeFinger.
    bool takesFingers = true;
    /// Offers the hover pointer too (a desktop's brush that paints where the mouse rests).
    bool paintsOnHover = false;
    /// A key name ("Space"): real fingers then paint only while that key is held. Empty: none needed.
    std::string requiredKey;

    void OnEnable() override;
    void OnDisable() override;

    /// The hook for a finger that has just gone down. Does nothing here.
    virtual void HandleFingerCustom(const PaintFinger& finger) { (void)finger; }

    /// Paints under `finger` from its current position until it is lifted.
    void TakeFinger(const PaintFinger& finger);
    /// True while the painter paints under the finger `id`.
    bool HasFinger(int id) const { return fingers_.count(id) > 0; }
    /// True when a key is required and it is not held.
    bool IsMissingKey() const;
    /// Starts a timed task that will decide about `fingerId` (see CancelPendingFingerTasks).
    void StartFingerTask(int fingerId, Coroutine task);
    /// Stops every pending finger task but the one of `keepFingerId`.
    void CancelPendingFingerTasks(int keepFingerId);

    /// Input-step calls from the painting system.
    void FingerDown(const PaintFinger& finger);
    void FingerMoved(const PaintFinger& finger);
    void FingerUp(const PaintFinger& finger);

    /// Every enabled painter of the scene, in the order they were enabled.
    static const std::vector<ScreenPainter*>& all();

    /// Raised for every finger lifted from the screen (or cancelled by the system), whichever painter had
    /// it: in the input step of the frame after the lift, once its last stroke is in the textures and the
    /// frame's updates have seen it.
    static Event<const PaintFinger&>& OnFingerUp();
    /// True from a finger's going down until its finger-up event has been raised.
    static bool AnyFingerDown();

private:
    std::vector<PaintableTexture*> Targets() const;
    void PaintTo(int id, Vec2 screen, bool real);

    std::map<int, Vec2> fingers_;  // taken fingers and where they last painted (screen pixels)
    std::map<int, TaskHandle> pending_;
};

}  // namespace lb
