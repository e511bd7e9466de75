// Sprite loading and rasterising (SDL_image for SVG and PNG).
#include "platform/render/Sprite.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/Engine.h"
#include "platform/content/AssetDatabase.h"
#include "platform/store/Files.h"
#include "platform/text/TextServices.h"

namespace lb {
namespace {
// Loads pictures from files, SVG text, emoji or raw bytes and draws them at a requested size. The
// factories record a kind, a source and the picture's own size; SVG and emoji stay as text until
// Rasterise draws them, while PNG and code-made pixels are held as a surface. RasteriseSliced
// builds on Rasterise. Live sprites take another path: code writes into livePixels, names the
// region with MarkChanged, and UploadTo sends it to a texture. Surfaces are brought to this one
// format, so copies and stretches between them need no conversion.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

// Takes ownership of `s`: it returns the same surface when the format already fits, otherwise it
// frees `s` and returns a new one. Null passes through, so a loader's result can be handed in
// unchecked.
SDL_Surface* Converted(SDL_Surface* s) {
    if (!s) return nullptr;
    if (s->format->format == kFormat) return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, kFormat, 0);
    SDL_FreeSurface(s);
    return c;
}

SDL_Surface* RenderEmoji(const std::string& emoji, int size) {
    return Engine::Current().text().emoji.RenderEmoji(emoji, size);
}

/// The value of attribute `name` in the tag `tag` (the text between '<' and '>'); none when absent.
std::optional<std::string_view> AttributeOf(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // The name must follow white space, or it is the tail of a longer one: looking for "width"
        // must not stop at "stroke-width".
        if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
        std::size_t i = at + name.size();
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        const std::size_t end = tag.find(tag[i], i + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return tag.substr(i + 1, end - i - 1);
    }
    return std::nullopt;
}

/// A length in pixels at 96 per inch, as SDL_image's SVG reader takes it; 0 for none, a relative unit or
/// one it does not know.
double PixelLength(std::string_view text) {
    // strtod needs a terminated string, which a view into the file text does not give.
    const std::string value(text);
    char* end = nullptr;
    const double v = std::strtod(value.c_str(), &end);
    if (end == value.c_str()) return 0;
    std::string_view unit(end);
    while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.remove_suffix(1);
    if (unit.empty() || unit == "px") return v;
    // A point is 1/72 inch, so "36pt" gives 36 * 96 / 72 = 48 pixels.
    if (unit == "pt") return v * 96 / 72;
    if (unit == "pc") return v * 96 / 6;
    if (unit == "mm") return v * 96 / 25.4;
    if (unit == "cm") return v * 96 / 2.54;
    if (unit == "in") return v * 96;
    // "100%" and "2em" end here; the 0 makes SvgOwnSize turn to the viewBox.
    return 0;
}

/// The viewBox's width (index 2) or height (3).
double ViewBoxLength(std::string_view box, int index) {
    const std::string value(box);
    const char* p = value.c_str();
    double v = 0;
    // Reads numbers from the start and keeps the last one: in "0 0 24 48", index 2 gives 24 and
    // index 3 gives 48. Running out of numbers gives 0.
    for (int i = 0; i <= index; ++i) {
        while (*p && (std::isspace(static_cast<unsigned char>(*p)) || *p == ',' || *p == '%')) ++p;
        char* end = nullptr;
        v = std::strtod(p, &end);
        if (end == p) return 0;
        p = end;
    }
    return v;
}
}  // namespace

std::optional<Vec2> SvgOwnSize(std::string_view svg) {
    // The outermost <svg> element: its width and height, or the viewBox's for one that is missing.
    std::size_t at = 0;
    for (;; ++at) {
        at = svg.find('<', at);
        if (at == std::string_view::npos) return std::nullopt;
        // Comments are skipped whole, so an <svg> tag inside one is not taken for the outer
        // element.
        if (svg.substr(at, 4) == "<!--") {
            at = svg.find("-->", at);
            if (at == std::string_view::npos) return std::nullopt;
            continue;
        }
        // The character after "<svg" must end the name, otherwise a longer element name starting
        // the same way would match.
        const char next = at + 4 < svg.size() ? svg[at + 4] : '\0';
        if (svg.substr(at, 4) == "<svg" &&
            (std::isspace(static_cast<unsigned char>(next)) || next == '>' || next == '/'))
            break;
    }
    const std::size_t close = svg.find('>', at);
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view tag = svg.substr(at, close - at);
    double size[2] = {0, 0};
    const char* names[2] = {"width", "height"};
    const auto box = AttributeOf(tag, "viewBox");
    for (int i = 0; i < 2; ++i) {
        if (const auto v = AttributeOf(tag, names[i])) size[i] = PixelLength(*v);
        // Each side falls back by itself: width="100%" height="20" with viewBox "0 0 24 48" gives
        // 24 x 20.
        if (size[i] <= 0 && box) size[i] = ViewBoxLength(*box, 2 + i);
        if (size[i] <= 0) return std::nullopt;  // the reader would measure the drawing itself
    }
    // Part pixels round up: a width of 10mm is about 37.8 pixels and becomes 38.
    return Vec2{std::ceil(float(size[0])), std::ceil(float(size[1]))};
}

namespace {
/// A copy of `src` stretched smoothly to `w` x `h`.
SDL_Surface* Stretched(SDL_Surface* src, int w, int h) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kFormat);
    if (!out) return nullptr;
    if (src->w == w && src->h == h) {
        // Without blending the blit copies alpha as it stands; blending onto the new, transparent
        // surface would alter the half-transparent pixels. The mode stays set on `src` afterwards.
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(src, nullptr, out, nullptr);
    } else {
        SDL_SoftStretchLinear(src, nullptr, out, nullptr);
    }
    return out;
}
}  // namespace

Sprite::Sprite() = default;

Sprite::~Sprite() {
    if (pixels_) SDL_FreeSurface(pixels_);
}

std::unique_ptr<Sprite> Sprite::FromFile(const std::string& fullPath, std::vector<std::string>& errors) {
    // The match is case-sensitive; any other ending goes to IMG_Load, which also handles PNG.
    const bool svg = fullPath.size() > 4 && fullPath.compare(fullPath.size() - 4, 4, ".svg") == 0;
    if (svg) {
        std::optional<std::string> text = ReadWholeFile(fullPath);
        // FromSvg's own message is dropped here, because the one reported below names the file.
        std::vector<std::string> unread;
        auto sprite = text ? FromSvg(std::move(*text), unread) : nullptr;
        if (!sprite) errors.push_back(fullPath + ": not a readable SVG picture");
        return sprite;
    }
    auto sprite = std::make_unique<Sprite>();
    SDL_Surface* s = Converted(IMG_Load(fullPath.c_str()));
    if (!s) {
        errors.push_back(fullPath + ": not a readable picture (" + IMG_GetError() + ")");
        return nullptr;
    }
    sprite->kind_ = Kind::Png;
    sprite->pixels_ = s;
    sprite->pixelSize_ = {float(s->w), float(s->h)};
    return sprite;
}

std::unique_ptr<Sprite> Sprite::FromSvg(std::string svg, std::vector<std::string>& errors) {
    auto sprite = std::make_unique<Sprite>();
    sprite->svg_ = std::move(svg);
    // Success here means only that a size was found in the outer tag. A picture whose content
    // cannot be drawn still yields a sprite, and the failure shows later as a null from Rasterise.
    if (const std::optional<Vec2> own = SvgOwnSize(sprite->svg_)) {
        // Read from the file, not drawn: rasterising every picture only to learn its size was most of the
        // start-up time.
        sprite->kind_ = Kind::Svg;
        sprite->pixelSize_ = *own;
        return sprite;
    }
    // The stream reads svg_ in place without copying it, so the text must stay unchanged until the
    // stream is closed.
    SDL_RWops* rw = SDL_RWFromConstMem(sprite->svg_.data(), int(sprite->svg_.size()));
    SDL_Surface* probe = rw ? IMG_LoadSVG_RW(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!probe) {
        errors.push_back("not a readable SVG picture");
        return nullptr;
    }
    sprite->kind_ = Kind::Svg;
    sprite->pixelSize_ = {float(probe->w), float(probe->h)};
    SDL_FreeSurface(probe);
    return sprite;
}

std::unique_ptr<Sprite> Sprite::FromEmoji(std::string emoji) {
    auto sprite = std::make_unique<Sprite>();
    sprite->kind_ = Kind::Emoji;
    sprite->emoji_ = std::move(emoji);
    // A nominal size, as a glyph has none of its own here; Rasterise asks for the glyph at the
    // size wanted.
    sprite->pixelSize_ = {128, 128};
    return sprite;
}

std::unique_ptr<Sprite> Sprite::FromPixels(int width, int height, const std::vector<unsigned char>& rgba) {
    auto sprite = std::make_unique<Sprite>();
    sprite->SetPixels(width, height, rgba);
    return sprite;
}

// Replaces the surface and bumps the version, which makes caches keyed by it build new textures.
// With a size of zero or less, or too few bytes, the sprite keeps no pixels, yet still takes the
// given size and a new version.
void Sprite::SetPixels(int width, int height, const std::vector<unsigned char>& rgba) {
    if (pixels_) SDL_FreeSurface(pixels_);
    pixels_ = nullptr;
    // The product is formed in size_t, since width * height * 4 could overflow an int for large
    // pictures.
    if (width > 0 && height > 0 && rgba.size() >= std::size_t(width) * std::size_t(height) * 4) {
        // This surface only borrows the caller's bytes, so the conversion below makes the copy
        // that the sprite owns. The const_cast is there because SDL takes a plain pointer; the
        // bytes are only read.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(rgba.data()), width,
                                                            height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
        if (s) {
            pixels_ = SDL_ConvertSurfaceFormat(s, kFormat, 0);
            SDL_FreeSurface(s);
        }
    }
    kind_ = Kind::Pixels;
    pixelSize_ = {float(width), float(height)};
    ++version_;
}

std::unique_ptr<Sprite> Sprite::Live(int width, int height) {
    auto sprite = std::make_unique<Sprite>();
    sprite->kind_ = Kind::Pixels;
    sprite->live_ = true;
    sprite->pixelSize_ = {float(width), float(height)};
    if (width > 0 && height > 0) {
        sprite->pixels_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat);
        // Zero in ARGB8888 is alpha 0, so the picture starts transparent.
        if (sprite->pixels_) SDL_FillRect(sprite->pixels_, nullptr, 0);
    }
    return sprite;
}

std::uint32_t* Sprite::livePixels() {
    // A 32-bit surface made here has rows of exactly width * 4 bytes.
    return live_ && pixels_ ? static_cast<std::uint32_t*>(pixels_->pixels) : nullptr;
}

// Grows one bounding rectangle instead of keeping a list: marking (0, 0, 10, 10) and then (20, 5,
// 30, 15) leaves (0, 0, 30, 15). Empty regions are ignored. Coordinates are not clipped to the
// picture, so callers must pass ones inside it.
void Sprite::MarkChanged(int x0, int y0, int x1, int y1) {
    if (!live_ || x0 >= x1 || y0 >= y1) return;
    int* d = dirty_;
    if (d[0] >= d[2]) {
        d[0] = x0, d[1] = y0, d[2] = x1, d[3] = y1;
        return;
    }
    d[0] = std::min(d[0], x0), d[1] = std::min(d[1], y0), d[2] = std::max(d[2], x1),
    d[3] = std::max(d[3], y1);
}

void Sprite::UploadTo(SDL_Texture* texture, bool fresh) const {
    if (!live_ || !pixels_ || !texture) return;
    // Only one texture is remembered, and the dirty region is relative to it. Any other texture
    // may have missed earlier changes and gets the whole picture; alternating between two textures
    // therefore uploads everything each time.
    if (fresh || texture != uploadedTo_) {
        SDL_UpdateTexture(texture, nullptr, pixels_->pixels, pixels_->pitch);
    } else if (dirty_[0] < dirty_[2]) {
        const SDL_Rect r{dirty_[0], dirty_[1], dirty_[2] - dirty_[0], dirty_[3] - dirty_[1]};
        // The address of the region's top left pixel, at 4 bytes a pixel. Passing the full
        // surface's pitch lets SDL step from one row of the region to the next.
        const auto* first = static_cast<const Uint8*>(pixels_->pixels) + r.y * pixels_->pitch + r.x * 4;
        SDL_UpdateTexture(texture, &r, first, pixels_->pitch);
    }
    uploadedTo_ = texture;
    dirty_[0] = dirty_[1] = dirty_[2] = dirty_[3] = 0;
}

SDL_Surface* Sprite::Rasterise(int width, int height) const {
    if (width <= 0 || height <= 0) return nullptr;
    switch (kind_) {
        case Kind::Svg: {
            SDL_RWops* rw = SDL_RWFromConstMem(svg_.data(), int(svg_.size()));
            SDL_Surface* s = Converted(IMG_LoadSizedSVG_RW(rw, width, height));
            // The SVG reader leaves the stream open, so it is closed here, whether or not the
            // drawing succeeded.
            SDL_RWclose(rw);
            if (!s) return nullptr;
            if (s->w == width && s->h == height) return s;
            SDL_Surface* out = Stretched(s, width, height);  // the picture's own aspect differs
            SDL_FreeSurface(s);
            return out;
        }
        case Kind::Emoji: {
            // The glyph is asked for at the longer side, then stretched to the exact size when it
            // comes out different.
            SDL_Surface* s = Converted(RenderEmoji(emoji_, std::max(width, height)));
            if (!s || (s->w == width && s->h == height)) return s;
            SDL_Surface* out = Stretched(s, width, height);
            SDL_FreeSurface(s);
            return out;
        }
        case Kind::Png:
        case Kind::Pixels:
            // Even at equal size this is a copy: the caller frees the result, while pixels_ stays
            // with the sprite.
            return pixels_ ? Stretched(pixels_, width, height) : nullptr;
    }
    return nullptr;
}

SDL_Surface* Sprite::RasteriseSliced(int width, int height, float border, int corner) const {
    // Opposite corners may not overlap: a width of 30 with corner 20 brings the corner down to 15.
    corner = std::min({corner, width / 2, height / 2});
    if (border <= 0 || corner <= 0 || pixelSize_.x < 2 * border || pixelSize_.y < 2 * border)
        return Rasterise(width, height);
    // The whole picture at the scale that gives its border `corner` pixels.
    const float k = float(corner) / border;
    // At least one pixel is left between the corners to stretch from. A 64-pixel picture with
    // border 16 and corner 8 has k = 0.5, so sw = max(17, 32) = 32.
    const int sw = std::max(2 * corner + 1, int(std::lround(pixelSize_.x * k)));
    const int sh = std::max(2 * corner + 1, int(std::lround(pixelSize_.y * k)));
    SDL_Surface* src = Rasterise(sw, sh);
    SDL_Surface* out = src ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat) : nullptr;
    if (!out) {
        if (src) SDL_FreeSurface(src);
        return nullptr;
    }
    // The cuts along each axis, in source and target. With sw = 32, corner 8 and width 100, the
    // columns 0, 8, 24, 32 map to 0, 8, 92, 100.
    const int sx[4] = {0, corner, sw - corner, sw}, sy[4] = {0, corner, sh - corner, sh};
    const int dx[4] = {0, corner, width - corner, width}, dy[4] = {0, corner, height - corner, height};
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            SDL_Rect from{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            SDL_Rect to{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            // A target exactly two corners wide or high has no middle, and its empty slices are
            // skipped.
            if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0) continue;
            // Corners have the same size on both sides and are copied unscaled, which keeps their
            // shape sharp.
            if (from.w == to.w && from.h == to.h)
                SDL_BlitSurface(src, &from, out, &to);
            else
                SDL_SoftStretchLinear(src, &from, out, &to);
        }
    }
    SDL_FreeSurface(src);
    return out;
}

void RegisterSpriteLoaders(AssetDatabase& assets) {
    auto file = [](const std::string& full, std::vector<std::string>& errors) -> std::unique_ptr<Asset> {
        return Sprite::FromFile(full, errors);
    };
    assets.RegisterLoader(".svg", file);
    assets.RegisterLoader(".png", file);
    assets.RegisterLoader(
        std::string(kEmojiSpritePrefix),
        [](const std::string& name, std::vector<std::string>& errors) -> std::unique_ptr<Asset> {
            // An empty name is reported here, since FromEmoji itself accepts any text and cannot
            // fail.
            if (name.empty()) {
                errors.push_back("emoji: the emoji is missing after \"emoji:\"");
                return nullptr;
            }
            return Sprite::FromEmoji(name);
        });
}

}  // namespace lb
