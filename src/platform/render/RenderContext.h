// RenderContext: what a renderer or widget needs to draw one frame: the SDL renderer, the texture cache and
// the mappings from world and canvas units to pixels (origin top left, y down).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/render/TextureCache.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_FRect;

namespace lb {

class Camera;
class Sprite;
struct TextStyle;

struct RenderVertex {
    Vec2 position;  // pixels
    Color color;
    Vec2 uv;
};

class RenderContext {
public:
    RenderContext(SDL_Renderer* renderer, TextureCache& textures, Vec2 screenSize)
        : renderer_(renderer), textures_(textures), screen_(screenSize) {}

    SDL_Renderer* sdl() const { return renderer_; }
    TextureCache& textures() const { return textures_; }
    Vec2 screenSize() const { return screen_; }

    /// World units to pixels through `camera` (none: the pixel grid itself).
    void SetCamera(const Camera* camera);
    /// While on, renderers are inside a canvas: their "world" units are canvas units.
    void SetCanvasSpace(bool on) { canvasSpace_ = on; }
    Vec2 WorldToPixel(Vec3 world) const;
    float pixelsPerWorldUnit() const { return canvasSpace_ ? canvasScale_ : ppu_; }
    /// Canvas units (origin at the screen's centre, y up) to pixels.
    void SetCanvasScale(float scaleFactor) { canvasScale_ = scaleFactor; }
    float canvasScale() const { return canvasScale_; }
    Vec2 CanvasToPixel(Vec3 canvas) const;

    /// Draws `texture` over the quad `corners` (bottom left, top left, top right, bottom right, in pixels),
    /// which may be rotated or mirrored.
    void DrawTexture(SDL_Texture* texture, const Vec2 corners[4], Color tint);
    /// Rasterises `sprite` at the quad's size and draws it (tint and fade through the cache's fast forms).
    void DrawSprite(const Sprite* sprite, const Vec2 corners[4], Color tint);
    /// The picture cached under `key` at `width` x `height`, made by `make` when missing, drawn with `tint`.
    void DrawPicture(const std::string& key, int width, int height, const TextureCache::Make& make,
                     const Vec2 corners[4], Color tint);
    /// Lays out and draws `text` inside the quad (sizes in `style` are pixels); cached by content and size.
    void DrawText(std::string_view text, const TextStyle& style, const Vec2 corners[4], float alpha = 1);
    /// The same in an upright pixel rectangle (origin top left): the immediate-mode overlay label.
    void DrawText(std::string_view text, const TextStyle& style, Vec2 topLeft, Vec2 size);
    void DrawTriangles(SDL_Texture* texture, const std::vector<RenderVertex>& vertices,
                       const std::vector<int>& indices);
    void FillQuad(const Vec2 corners[4], Color color);
    void DrawPolyline(const std::vector<Vec2>& points, Color color, bool closed);

    /// Starts a frame on `background`. The screen is cleared before the first drawing, unless that drawing
    /// is opaque over the whole screen (one full-screen fill a frame, not two).
    void BeginFrame(Color background);
    /// Ends the frame (clearing a screen nothing was drawn on).
    void FinishFrame();

    /// Clips drawing to a pixel rectangle, intersected with the current clip; PopClip restores it.
    void PushClip(Vec2 min, Vec2 max);
    void PopClip();

private:
    void DrawPicture(TextureCache::Drawable picture, const Vec2 corners[4]);
    /// The pending clear, left out when `opaqueRect` (an opaque draw's pixels, or null) covers the screen.
    void BeforeDrawing(const SDL_FRect* opaqueRect);
    void ApplyClip();

    SDL_Renderer* renderer_;
    TextureCache& textures_;
    Vec2 screen_;
    Vec3 cameraPos_;
    float ppu_ = 1;
    bool hasCamera_ = false;
    bool canvasSpace_ = false;
    float canvasScale_ = 1;
    struct Clip {
        Vec2 min, max;
    };
    std::vector<Clip> clips_;
    Color background_;
    bool clearPending_ = false;
};

}  // namespace lb
