// Sprite: a picture from an SVG or PNG file, an emoji glyph, or pixels made in code. Rasterised on demand at
// the size it is drawn.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/Asset.h"

struct SDL_Surface;
struct SDL_Texture;

namespace lb {

class AssetDatabase;

class Sprite : public Asset {
public:
    LB_OBJECT(Sprite, Asset)

    enum class Kind { Svg, Png, Emoji, Pixels };

    Sprite();
    ~Sprite() override;

    /// Reads an SVG or PNG file; null and a reason in `errors` when it cannot.
    static std::unique_ptr<Sprite> FromFile(const std::string& fullPath, std::vector<std::string>& errors);
    /// An SVG picture from its text; null and a reason in `errors` when it cannot be read.
    static std::unique_ptr<Sprite> FromSvg(std::string svg, std::vector<std::string>& errors);
    static std::unique_ptr<Sprite> FromEmoji(std::string emoji);
    /// Straight-alpha RGBA bytes, `width` * `height` * 4.
    static std::unique_ptr<Sprite> FromPixels(int width, int height, const std::vector<unsigned char>& rgba);

    Kind kind() const { return kind_; }
    /// The picture's own size in pixels (128 for emoji).
    Vec2 pixelSize() const { return pixelSize_; }
    /// Pixels that make one world unit when drawn by a sprite renderer at its own size.
    float pixelsPerUnit = 100;
    /// Bumped whenever the pixels change, so cached textures are made again.
    int version() const { return version_; }
    /// Replaces the pixels of a sprite made from pixels.
    void SetPixels(int width, int height, const std::vector<unsigned char>& rgba);

    /// A sprite of `width` x `height` pixels that code changes in place (transparent at first). Drawing keeps
    /// one texture of it at its own size and uploads only what MarkChanged names, so its version never moves.
    static std::unique_ptr<Sprite> Live(int width, int height);
    bool isLive() const { return live_; }
    /// The pixels of a live sprite (ARGB8888, `width` to a row, from the top); null for another sprite.
    std::uint32_t* livePixels();
    /// Marks the pixels [x0, x1) x [y0, y1) of a live sprite as changed since the last upload.
    void MarkChanged(int x0, int y0, int x1, int y1);
    /// Brings `texture` (streaming, the pixels' own size) up to date: wholly when `fresh` or when it is not
    /// the texture last brought up to date, otherwise only the region changed since.
    void UploadTo(SDL_Texture* texture, bool fresh) const;

    /// A new 32-bit surface of exactly `width` x `height` pixels; the caller frees it. Null on failure.
    SDL_Surface* Rasterise(int width, int height) const;
    /// Nine-slice: the corners `border` sprite pixels wide keep their shape at `corner` pixels, the edges
    /// stretch along, the middle both ways. For panels and buttons of any size from one picture.
    SDL_Surface* RasteriseSliced(int width, int height, float border, int corner) const;

private:
    Kind kind_ = Kind::Pixels;
    Vec2 pixelSize_;
    std::string svg_;                // file text for SVG
    std::string emoji_;              // the glyph sequence for emoji
    SDL_Surface* pixels_ = nullptr;  // PNG and code-made pixels
    int version_ = 0;
    bool live_ = false;
    mutable SDL_Texture* uploadedTo_ =
        nullptr;                           // the texture the live pixels were last brought up to date in
    mutable int dirty_[4] = {0, 0, 0, 0};  // x0, y0, x1, y1 changed since then (empty when x0 >= x1)
};

/// The pixel size an SVG picture has at its own size (the outer element's width and height, or its viewBox
/// where one is missing, at 96 pixels per inch, rounded up), read without drawing it; none when the file
/// gives neither, and only drawing it can tell.
std::optional<Vec2> SvgOwnSize(std::string_view svg);

/// Registers ".svg", ".png" and "emoji:" loaders with the content database.
void RegisterSpriteLoaders(AssetDatabase& assets);

}  // namespace lb
