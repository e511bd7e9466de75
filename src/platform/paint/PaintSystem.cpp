// The painting system's input step.
#include "platform/paint/PaintSystem.h"

#include "platform/input/Input.h"

namespace lb {

void PaintSystem::OnInput() {
    // Last frame's lifts first: their strokes are in the textures and the updates have counted them.
    const std::vector<PaintFinger> lifted = std::move(lifted_);
    lifted_.clear();
    for (const PaintFinger& f : lifted) {
        down_.erase(f.id);
        ScreenPainter::OnFingerUp().Invoke(f);
    }

    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        const PaintFinger finger{t.fingerId, t.position, false};
        const std::vector<ScreenPainter*> painters = ScreenPainter::all();
        switch (t.phase) {
            case TouchPhase::Began:
                down_.insert(t.fingerId);
                for (ScreenPainter* p : painters) p->FingerDown(finger);
                break;
            case TouchPhase::Moved:
                for (ScreenPainter* p : painters) p->FingerMoved(finger);
                break;
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                for (ScreenPainter* p : painters) p->FingerUp(finger);
                if (down_.count(t.fingerId)) lifted_.push_back(finger);
                break;
        }
    }

    // The hover pointer: the mouse with no finger or button down, for painters that ask for it.
    const bool hover = Input::touchCount() == 0;
    const Vec2 at = Input::mousePosition();
    const PaintFinger pointer{kHoverFingerId, at, true};
    const std::vector<ScreenPainter*> painters = ScreenPainter::all();
    for (ScreenPainter* p : painters) {
        if (!p->paintsOnHover) continue;
        if (hover && !hovering_)
            p->FingerDown(pointer);
        else if (hover && (at.x != lastHover_.x || at.y != lastHover_.y))
            p->FingerMoved(pointer);
        else if (!hover && hovering_)
            p->FingerUp(pointer);
    }
    hovering_ = hover;
    lastHover_ = at;
}

}  // namespace lb
