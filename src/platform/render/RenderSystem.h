// RenderSystem: draws each frame: the world through the main camera (by sorting layer, order and depth),
// then every canvas, then the collider outlines (when switched on) and other overlays; and takes screenshots.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"

namespace lb {

class Display;
class RenderContext;
class TextureCache;

class RenderSystem final : public EngineSystem {
public:
    explicit RenderSystem(Display& display);
    ~RenderSystem() override;

    /// Draws the frame and shows it (taking a requested screenshot first).
    void OnRender() override;
    /// Draws the frame without showing it.
    void DrawFrame();
    /// Saves the next drawn frame as PNG.
    void RequestScreenshot(std::string path);
    /// Draws now and saves the frame; false when it cannot be written.
    bool SaveScreenshot(const std::string& path);

    /// Drawn over everything, in order (debug overlays, the frame counter).
    void AddOverlay(std::function<void(RenderContext&)> overlay) { overlays_.push_back(std::move(overlay)); }
    TextureCache& textures() { return *textures_; }
    Display& display() { return display_; }

private:
    /// The physics outlines, while the physics world's debug switch is on.
    void DrawColliders(RenderContext& rc);
    /// Every enabled, active component that is an IOverlayDrawer.
    void DrawComponentOverlays(RenderContext& rc);

    Display& display_;
    std::unique_ptr<TextureCache> textures_;
    std::vector<std::string> screenshots_;
    std::vector<std::function<void(RenderContext&)>> overlays_;
};

}  // namespace lb
