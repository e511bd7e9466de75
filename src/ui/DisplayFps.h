// DisplayFps: a frame-time overlay, off until something switches it on.
#pragma once

#include <string>

#include "platform/render/OverlayDrawer.h"
#include "platform/scene/Component.h"

namespace lb {

class DisplayFps : public Component, public IOverlayDrawer {
public:
    LB_OBJECT(DisplayFps, Component)
    static void Reflect(FieldsOf<DisplayFps>& f);

    /// The smoothed frame time in seconds.
    float deltaTime = 0;

    /// Switches itself off.
    void Awake() override;
    void Update() override;
    /// "16.7 ms (60 fps)".
    std::string Text() const;
    /// The label across the top of the screen, 2% of its height tall.
    void OnOverlay(RenderContext& rc) override;
};

}  // namespace lb
