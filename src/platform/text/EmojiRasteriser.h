// EmojiRasteriser: colour emoji glyphs (Noto Color Emoji) scaled smoothly to the size they are drawn.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace lb {

class Fonts;

/// Sprite names of the form "emoji:🍎" name an emoji glyph instead of an image file.
inline constexpr std::string_view kEmojiSpritePrefix = "emoji:";

/// The emoji font has one bitmap size (about 128 px tall); each emoji is rasterised at that size once,
/// kept, and scaled down from it (area-averaged, premultiplied, so edges keep their colour).
class EmojiRasteriser {
public:
    explicit EmojiRasteriser(Fonts& fonts);
    ~EmojiRasteriser();
    EmojiRasteriser(const EmojiRasteriser&) = delete;
    EmojiRasteriser& operator=(const EmojiRasteriser&) = delete;

    /// A pixelSize×pixelSize RGBA32 surface (straight alpha, transparent around the glyph) of the emoji,
    /// centred; the caller frees it. `emoji` is one emoji or a sequence (skin tone, ZWJ family, flag,
    /// keycap). Null, logged, when it is empty, holds anything but emoji, or the emoji font is missing.
    SDL_Surface* RenderEmoji(std::string_view emoji, int pixelSize);

    /// The glyph of one emoji cluster, `height` pixels tall and as wide as its shape needs, RGBA32 with
    /// straight alpha; the caller frees it. Null when it cannot be drawn.
    SDL_Surface* RenderGlyph(std::string_view cluster, int height);
    /// The width RenderGlyph gives at `height`; 0 when the glyph cannot be drawn.
    int GlyphWidth(std::string_view cluster, int height);
    /// How far above the baseline an emoji reaches, as a share of its height.
    float AscentShare();

    /// How many source glyphs are kept.
    int CachedCount() const { return static_cast<int>(sources_.size()); }

private:
    /// The glyph at the font's own size, premultiplied ARGB8888; null when it cannot be drawn.
    SDL_Surface* Source(std::string_view emoji);

    Fonts& fonts_;
    std::map<std::string, SDL_Surface*, std::less<>> sources_;
};

}  // namespace lb
