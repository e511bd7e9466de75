// RenderSystem: draws each frame: the world through the main camera (by sorting layer, order and depth),
// then every canvas, then the collider outlines (when switched on) and other overlays; and takes screenshots.
// A headless run draws only the frames something reads (a screenshot, a pixel query): drawing changes no
// state of the game, and it was most of a replay's time.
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

    /// Draws the frame and shows it (taking a requested screenshot first); headless, only when asked.
    void OnRender() override;
    /// Whether every frame is drawn: true for a window, false headless until switched on (to measure
    /// drawing, or to compare a run with and without it).
    bool drawEveryFrame() const { return drawEveryFrame_; }
    void SetDrawEveryFrame(bool on) { drawEveryFrame_ = on; }
    /// The next frame is drawn even headless: something will read its pixels.
    void RequestFrame() { frameRequested_ = true; }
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
    bool drawEveryFrame_;
    bool frameRequested_ = false;
};

}  // namespace lb
