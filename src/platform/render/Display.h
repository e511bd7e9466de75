// Display: the window and its renderer, or an in-memory frame when headless.
#pragma once

#include <memory>
#include <string>

#include "platform/math/Vector.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;

namespace lb {

class InputSystem;
class Lifecycle;

struct DisplayOptions {
    /// Renders into memory with the software renderer; no window, no video driver.
    bool headless = false;
    int width = 540;
    int height = 960;
    std::string title = "Lightbulb";
};

class Display {
public:
    /// On failure (no video device) `ok()` is false and the reason was logged.
    explicit Display(DisplayOptions options);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    bool headless() const { return options_.headless; }
    SDL_Renderer* renderer() const { return renderer_; }
    /// The size of the drawing surface in pixels (larger than the window on high-density screens).
    Vec2 pixelSize() const;

    /// Reads the window system's events into `input` and `lifecycle`; false once the window was closed.
    bool PumpEvents(InputSystem& input, Lifecycle& lifecycle);
    void Present();
    /// Writes the last drawn frame as a PNG file; false (and a logged reason) on failure.
    bool SaveScreenshot(const std::string& path);
    /// The last drawn frame as a 32-bit RGBA surface; the caller frees it. Null on failure.
    SDL_Surface* ReadFrame();

private:
    DisplayOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless frame
    SDL_Renderer* renderer_ = nullptr;
    bool ownsVideo_ = false;
};

}  // namespace lb
