// ZoomInZoomOut: pinch zoom of the main camera for the zoom-and-select levels, with the mouse wheel as the
// pinch of a desktop; the camera's size goes back to what it was when the level goes.
#pragma once

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace lb {

class ZoomInZoomOut : public Component {
public:
    LB_OBJECT(ZoomInZoomOut, Component)
    static void Reflect(FieldsOf<ZoomInZoomOut>& f);

    /// The range the camera's orthographic size is held to, every frame.
    static constexpr float kMinSize = 4;
    static constexpr float kMaxSize = 15;

    float touchesPrevPosDifference = 0;
    float touchesCurPosDifference = 0;
    float zoomModifier = 0;
    Vec2 firstTouchPrevPos;
    Vec2 secondTouchPrevPos;
    /// Zoom units per pixel of the fingers' relative movement.
    float zoomModifierSpeed = 0.1f;
    /// Zoom units per wheel notch (wheel up zooms in), reached smoothly over wheelSeconds.
    float wheelStep = 1.0f;
    float wheelSeconds = 0.2f;
    float orthographicSizeCache = 0;

    /// Caches the main camera's size.
    void Start() override;
    /// With exactly two fingers down: fingers apart zoom in, together zoom out, by zoomModifier. A wheel
    /// turn glides the size by wheelStep a notch. Then the size is held to [kMinSize, kMaxSize].
    void Update() override;
    /// Puts the main camera's size back to the cached one, when the component had started.
    void OnDestroy() override;

private:
    void Pinch();
    void Wheel();
    bool started_ = false;
    float wheelTarget_ = 0;
    bool wheeling_ = false;
};

}  // namespace lb
