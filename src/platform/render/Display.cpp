// Window and renderer set-up on SDL; the software renderer on a surface when headless.
#include "platform/render/Display.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/device/SdlLifecycle.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"

namespace lb {
namespace {
// Opens an SDL window with a renderer, or a software renderer on a memory surface when headless,
// then passes events on to the input and lifecycle and gives out drawn frames. Set-up may stop
// half way and leave renderer_ null, which presenting, reading and destruction each check for.
// Event positions are turned into renderer pixels, so fingers and mouse share one coordinate
// space. A screenshot is a frame read back, saved and then freed.
std::string KeyName(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
            return "Escape";
        case SDLK_AC_BACK:
            return "Back";
        default:
            return SDL_GetKeyName(key);
    }
}
}  // namespace

Display::Display(DisplayOptions options) : options_(std::move(options)) {
    if (options_.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");  // nothing headless may reach for a real display
        surface_ =
            SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) Log::Error("Display: cannot make the headless frame: ", SDL_GetError());
    } else {
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");  // mouse events made from touches are told apart below
        // Stops SDL from making finger events out of mouse ones, which would report each click
        // twice.
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        // With the trap on, Android's back button arrives as the key SDLK_AC_BACK instead of
        // leaving the app.
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Error("Display: cannot start the video system: ", SDL_GetError());
            return;
        }
        // Set only once the subsystems have started, so that the destructor's quit pairs with a
        // successful init; it stays false when headless.
        ownsVideo_ = true;
        window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options_.width, options_.height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            Log::Error("Display: cannot open the window: ", SDL_GetError());
            return;
        }
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) Log::Error("Display: cannot make a renderer: ", SDL_GetError());
    }
    // SDL's default for fills and lines is to overwrite; blending lets colours with alpha below 1
    // mix with what lies under them.
    if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Display::~Display() {
    // The renderer goes before the surface or window it draws to, and the video system goes last.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Vec2 Display::pixelSize() const {
    // The requested size is the answer when there is no renderer to ask.
    int w = options_.width, h = options_.height;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {float(w), float(h)};
}

bool Display::PumpEvents(InputSystem& input, Lifecycle& lifecycle) {
    if (options_.headless) return true;
    bool open = true;
    // Window coordinates are points; the drawing surface may have more pixels.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    const Vec2 px = pixelSize();
    // With two pixels per point, a 540 wide window has a 1080 wide surface, so sx is 2 and a click
    // at x = 100 is pushed as 200.
    const float sx = px.x / float(ww), sy = px.y / float(wh);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The lifecycle gets every polled event, including those the switch below ignores.
        PostLifecycleEvent(lifecycle, e);
        using K = InputEvent::Kind;
        switch (e.type) {
            case SDL_QUIT:
                // The loop goes on until the queue is empty; the quit is reported by the return
                // value.
                open = false;
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const K kind = e.type == SDL_FINGERDOWN ? K::FingerDown
                               : e.type == SDL_FINGERUP ? K::FingerUp
                                                        : K::FingerMove;
                // SDL's finger ids are 64-bit; the mask keeps the low 31 bits, so the int is never
                // negative. Finger positions run from 0 to 1 across the window, hence the product
                // with the pixel size rather than with sx and sy.
                input.Push({kind,
                            int(e.tfinger.fingerId & 0x7fffffff),
                            {e.tfinger.x * px.x, e.tfinger.y * px.y},
                            {}});
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;  // already seen as a finger
                // The left button is 0 and the right is 1; the middle and side buttons all become
                // 2.
                input.Push({e.type == SDL_MOUSEBUTTONDOWN ? K::MouseDown : K::MouseUp,
                            e.button.button == SDL_BUTTON_LEFT    ? 0
                            : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                                  : 2,
                            {float(e.button.x) * sx, float(e.button.y) * sy},
                            {}});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                input.Push({K::MouseMove, 0, {float(e.motion.x) * sx, float(e.motion.y) * sy}, {}});
                break;
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                // SDL reverses the sign when the system scrolls in the flipped direction; negating
                // it gives the same wheel turn the same sign on either setting.
                const float notches =
                    e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -float(e.wheel.y) : float(e.wheel.y);
                InputEvent wheel{K::Wheel, 0, {}, {}};
                wheel.scroll = notches;
                input.Push(wheel);
                break;
            }
            case SDL_KEYDOWN:
                // A held key makes repeated key-down events; only the first is pushed.
                if (!e.key.repeat) input.Push({K::Key, 0, {}, KeyName(e.key.keysym.sym)});
                break;
            case SDL_KEYUP:
                input.Push({K::KeyUp, 0, {}, KeyName(e.key.keysym.sym)});
                break;
            default:
                break;
        }
    }
    return open;
}

void Display::Present() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

SDL_Surface* Display::ReadFrame() {
    if (!renderer_) return nullptr;
    const Vec2 size = pixelSize();
    // RGBA32 puts the bytes in the order R, G, B, A on any byte order, and must match the format
    // asked of SDL_RenderReadPixels.
    SDL_Surface* frame =
        SDL_CreateRGBSurfaceWithFormat(0, int(size.x), int(size.y), 32, SDL_PIXELFORMAT_RGBA32);
    if (!frame) return nullptr;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, frame->pixels, frame->pitch) != 0) {
        Log::Error("Display: cannot read the frame: ", SDL_GetError());
        SDL_FreeSurface(frame);
        return nullptr;
    }
    return frame;
}

bool Display::SaveScreenshot(const std::string& path) {
    SDL_Surface* frame = ReadFrame();
    if (!frame) return false;
    const bool ok = IMG_SavePNG(frame, path.c_str()) == 0;
    if (!ok) Log::Error("Cannot write the screenshot ", path, ": ", IMG_GetError());
    SDL_FreeSurface(frame);
    return ok;
}

}  // namespace lb
