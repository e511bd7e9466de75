// Pinch and wheel zoom.
#include "levels/puzzle/ZoomInZoomOut.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/FieldCodec.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace lb {

// Drives the main camera's orthographic size from pinches and wheel turns. Start records the size,
// each Update applies a pinch directly, lets a wheel turn start or extend a glide, and clamps the
// result, and OnDestroy puts the recorded size back. The two inputs share wheeling_ and the tween
// owned by this component, so a pinch can stop a glide.
void ZoomInZoomOut::Reflect(FieldsOf<ZoomInZoomOut>& f) {
    f.Field("zoomModifierSpeed", &ZoomInZoomOut::zoomModifierSpeed)
        .Field("wheelStep", &ZoomInZoomOut::wheelStep)
        .Field("wheelSeconds", &ZoomInZoomOut::wheelSeconds);
}

void ZoomInZoomOut::Start() {
    Camera* camera = Camera::main();
    if (!camera) return;
    orthographicSizeCache = camera->orthographicSize;
    started_ = true;
}

void ZoomInZoomOut::Update() {
    Camera* camera = Camera::main();
    if (!camera) return;
    if (Input::touchCount() == 2) Pinch();
    Wheel();
    camera->orthographicSize = std::clamp(camera->orthographicSize, kMinSize, kMaxSize);
}

// The distance between the fingers gives only the direction; the amount comes from their relative
// movement. Fingers going from x 100 and 300 to 95 and 305 move 10 apart, so at a speed of 0.1 the
// size drops by 1. An unchanged distance changes nothing. Update has already checked that there is
// a camera.
void ZoomInZoomOut::Pinch() {
    Camera* camera = Camera::main();
    const Touch first = Input::GetTouch(0);
    const Touch second = Input::GetTouch(1);
    firstTouchPrevPos = first.position - first.deltaPosition;
    secondTouchPrevPos = second.position - second.deltaPosition;
    touchesPrevPosDifference = (firstTouchPrevPos - secondTouchPrevPos).Length();
    touchesCurPosDifference = (first.position - second.position).Length();
    zoomModifier = (first.deltaPosition - second.deltaPosition).Length() * zoomModifierSpeed;
    if (touchesPrevPosDifference > touchesCurPosDifference) camera->orthographicSize += zoomModifier;
    if (touchesPrevPosDifference < touchesCurPosDifference) camera->orthographicSize -= zoomModifier;
    if (wheeling_) {
        // The fingers take over from a wheel glide still under way.
        Tweens::Kill(this);
        wheeling_ = false;
    }
}

void ZoomInZoomOut::Wheel() {
    const float notches = Input::mouseScrollDelta();
    if (notches == 0) return;
    Camera* camera = Camera::main();
    // Counts on from the glide's target, so quick notches add up: from size 10, two single notches
    // up aim at 9 and then 8, however far the first glide has come.
    const float from = wheeling_ ? wheelTarget_ : camera->orthographicSize;
    wheelTarget_ = std::clamp(from - notches * wheelStep, kMinSize, kMaxSize);
    wheeling_ = true;
    Tweens::Kill(this);
    Ref<Camera> target = camera;
    Tweens::Float(
        this, [target] { return target ? target->orthographicSize : 0.0f; },
        [target](float size) {
            if (target) target->orthographicSize = size;
        },
        wheelTarget_, wheelSeconds)
        .SetEase(Ease::OutQuad)
        .OnComplete(Action<>::Bind(this, [this] { wheeling_ = false; }));
}

void ZoomInZoomOut::OnDestroy() {
    Tweens::Kill(this);
    // Without a camera at Start nothing was cached, and the field's initial 0 must not become the
    // camera's size.
    if (!started_) return;
    if (Camera* camera = Camera::main()) camera->orthographicSize = orthographicSizeCache;
}

}  // namespace lb
