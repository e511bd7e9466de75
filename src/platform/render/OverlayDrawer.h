// IOverlayDrawer: a component that draws an immediate-mode overlay (a label in screen pixels) each frame.
#pragma once

#include <vector>

namespace lb {

class RenderContext;

/// Implemented by a component. The render system calls OnOverlay after the canvases and the collider
/// outlines, each frame the component is enabled and its object active in a live scene, in the order the
/// drawers were made. Only pixel drawing (RenderContext::DrawText with a top left and a size) belongs here.
class IOverlayDrawer {
public:
    IOverlayDrawer();
    IOverlayDrawer(const IOverlayDrawer&) = delete;
    IOverlayDrawer& operator=(const IOverlayDrawer&) = delete;
    virtual ~IOverlayDrawer();

    virtual void OnOverlay(RenderContext& rc) = 0;

    /// Every drawer that exists, live or not.
    static const std::vector<IOverlayDrawer*>& all();
};

}  // namespace lb
