// EmojiRasteriser: one source bitmap per emoji, scaled by halving (box filter) then one linear stretch.
#include "platform/text/EmojiRasteriser.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/log/Log.h"
#include "platform/text/Fonts.h"
#include "platform/text/Graphemes.h"
#include "platform/text/TextRuns.h"

namespace lb {

namespace {

// Draws emoji into new SDL surfaces, either as glyphs of a given height or as square sprites.
// Source renders each string once and caches it as premultiplied ARGB. RenderGlyph and RenderEmoji
// pass that bitmap through ScalePremultiplied and then CopyStraight, which changes it to
// straight-alpha RGBA. Scaling has to come before that change, or the colour of transparent pixels
// would bleed into the edges. The caller frees the surfaces it is given; cached ones belong to the
// rasteriser and are freed in its destructor.
std::uint32_t* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
}

/// Half the size, each pixel the mean of four (premultiplied, so colour and coverage average alike).
SDL_Surface* Halve(SDL_Surface* src) {
    // An odd last row or column is left out: width 5 gives 2, built from columns 0 to 3. A side of
    // 1 stays 1, and the clamps below read its only row or column twice.
    const int w = std::max(1, src->w / 2), h = std::max(1, src->h / 2);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!dst) return nullptr;
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* a = Row(src, std::min(2 * y, src->h - 1));
        const std::uint32_t* b = Row(src, std::min(2 * y + 1, src->h - 1));
        std::uint32_t* out = Row(dst, y);
        for (int x = 0; x < w; ++x) {
            const int x0 = std::min(2 * x, src->w - 1), x1 = std::min(2 * x + 1, src->w - 1);
            std::uint32_t pixel = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                const auto channel = [&](std::uint32_t v) { return (v >> shift) & 0xFF; };
                const std::uint32_t sum = channel(a[x0]) + channel(a[x1]) + channel(b[x0]) + channel(b[x1]);
                // Adding 2 rounds to nearest: 255, 255, 0, 0 sum to 510 and give 128. The largest
                // sum, 1020, gives 255, so no channel spills into the next.
                pixel |= ((sum + 2) / 4) << shift;
            }
            out[x] = pixel;
        }
    }
    return dst;
}

/// `area` of the premultiplied source scaled to w×h, premultiplied ARGB8888.
SDL_Surface* ScalePremultiplied(SDL_Surface* src, SDL_Rect area, int w, int h) {
    SDL_Surface* current = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!current) return nullptr;
    // Without blending the blit copies pixels as they are; blending would multiply the colours by
    // alpha a second time.
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(src, &area, current, nullptr);
    // A linear stretch reads only neighbouring pixels, so a large reduction in one go would skip
    // some. From 128 to 30, halving gives 64 and then 32, and the stretch covers only 32 to 30.
    // Enlarging skips the loop.
    while (current->w >= 2 * w && current->h >= 2 * h) {
        SDL_Surface* half = Halve(current);
        SDL_FreeSurface(current);
        if (!half) return nullptr;
        current = half;
    }
    if (current->w == w && current->h == h) return current;
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (scaled && SDL_SoftStretchLinear(current, nullptr, scaled, nullptr) != 0) {
        Log::Error("EmojiRasteriser: stretch failed: ", SDL_GetError());
        SDL_FreeSurface(scaled);
        scaled = nullptr;
    }
    SDL_FreeSurface(current);
    return scaled;
}

/// Writes premultiplied ARGB8888 `src` into RGBA32 `dst` at (x, y) with straight alpha.
void CopyStraight(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
    for (int row = 0; row < src->h; ++row) {
        if (y + row < 0 || y + row >= dst->h) continue;
        const std::uint32_t* in = Row(src, row);
        std::uint8_t* out = static_cast<std::uint8_t*>(dst->pixels) + (y + row) * dst->pitch;
        for (int col = 0; col < src->w; ++col) {
            if (x + col < 0 || x + col >= dst->w) continue;
            const std::uint32_t v = in[col];
            const std::uint32_t a = v >> 24;
            std::uint8_t* p = out + 4 * (x + col);
            // Full transparency is handled apart because the division below needs a nonzero alpha.
            if (a == 0) {
                p[0] = p[1] = p[2] = p[3] = 0;
                continue;
            }
            const auto straight = [a](std::uint32_t c) {
                // Undoes the premultiplying, rounded to nearest: colour 64 at alpha 128 gives
                // (16320 + 64) / 128 = 128. The cap holds colours that exceed their alpha, which
                // would otherwise wrap in a byte.
                return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
            };
            // RGBA32 fixes the order of bytes in memory, so they are written singly; ARGB8888 is a
            // packed 32-bit value, so it is read with shifts.
            p[0] = straight((v >> 16) & 0xFF);
            p[1] = straight((v >> 8) & 0xFF);
            p[2] = straight(v & 0xFF);
            p[3] = static_cast<std::uint8_t>(a);
        }
    }
}

SDL_Surface* NewTransparent(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // The cleared pixels form the margin around a sprite that does not fill its square.
    if (s) SDL_FillRect(s, nullptr, 0);
    return s;
}

}  // namespace

EmojiRasteriser::EmojiRasteriser(Fonts& fonts) : fonts_(fonts) {}

EmojiRasteriser::~EmojiRasteriser() {
    for (auto& [emoji, surface] : sources_) SDL_FreeSurface(surface);
}

SDL_Surface* EmojiRasteriser::Source(std::string_view emoji) {
    // The cache keeps ownership, so callers must not free the result. Failures are not stored, so
    // the next call tries again.
    if (auto found = sources_.find(emoji); found != sources_.end()) return found->second;
    TTF_Font* font = fonts_.Get(FontFace::Emoji, 0);
    if (!font) return nullptr;
    const std::string text(emoji);
    // Noto Color Emoji bitmaps come out premultiplied, which is what the scaling wants.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    SDL_Surface* source =
        rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(rendered);
    if (!source) {
        Log::Error("EmojiRasteriser: cannot draw \"", emoji, "\": ", TTF_GetError());
        return nullptr;
    }
    sources_.emplace(text, source);
    return source;
}

float EmojiRasteriser::AscentShare() {
    TTF_Font* font = fonts_.Get(FontFace::Emoji, 0);
    // Without a usable font a fixed share is returned, which also avoids dividing by a zero
    // height.
    if (!font || TTF_FontHeight(font) <= 0) return 0.8f;
    return static_cast<float>(TTF_FontAscent(font)) / static_cast<float>(TTF_FontHeight(font));
}

int EmojiRasteriser::GlyphWidth(std::string_view cluster, int height) {
    SDL_Surface* source = Source(cluster);
    if (!source || height <= 0) return 0;
    // Keeps the bitmap's proportions: 136 by 128 at height 32 gives 34. The minimum of 1 leaves 0
    // to mean that nothing can be drawn, which RenderGlyph tests.
    return std::max(1, static_cast<int>(std::lround(source->w * static_cast<double>(height) / source->h)));
}

SDL_Surface* EmojiRasteriser::RenderGlyph(std::string_view cluster, int height) {
    const int width = GlyphWidth(cluster, height);
    if (width <= 0) return nullptr;
    // A positive width means Source has already succeeded, so this is a cache hit and not null.
    SDL_Surface* source = Source(cluster);
    SDL_Surface* scaled = ScalePremultiplied(source, {0, 0, source->w, source->h}, width, height);
    if (!scaled) return nullptr;
    SDL_Surface* out = NewTransparent(width, height);
    if (out) CopyStraight(scaled, out, 0, 0);
    SDL_FreeSurface(scaled);
    return out;
}

SDL_Surface* EmojiRasteriser::RenderEmoji(std::string_view emoji, int pixelSize) {
    const auto clusters = SplitClusters(emoji);
    // An empty string has no clusters, and all_of would accept it, hence the separate test.
    const bool allEmoji = !clusters.empty() && std::all_of(clusters.begin(), clusters.end(), [](auto& c) {
        return ClusterScript(c) == TextScript::Emoji;
    });
    if (!allEmoji || pixelSize <= 0) {
        Log::Error("EmojiRasteriser: \"", emoji, "\" at ", pixelSize, " px is not an emoji sprite");
        return nullptr;
    }
    SDL_Surface* source = Source(emoji);
    if (!source) return nullptr;

    // Glyphs are drawn inside a square as tall as the bitmap, centred in the wider advance box.
    SDL_Rect area{0, 0, source->w, source->h};
    // A 136 by 128 bitmap is cut to the 128 columns starting at x = 4. Several clusters are not
    // cropped, as a centre square would cut off the outer ones.
    if (clusters.size() == 1 && area.w > area.h) {
        area.x = (area.w - area.h) / 2;
        area.w = area.h;
    }
    // The longer side fills the sprite: 272 by 128 at 64 pixels becomes 64 by 30, placed 17 rows
    // down.
    const double scale = static_cast<double>(pixelSize) / std::max(area.w, area.h);
    const int w = std::max(1, static_cast<int>(std::lround(area.w * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(area.h * scale)));
    SDL_Surface* scaled = ScalePremultiplied(source, area, w, h);
    if (!scaled) return nullptr;
    SDL_Surface* out = NewTransparent(pixelSize, pixelSize);
    if (out) CopyStraight(scaled, out, (pixelSize - w) / 2, (pixelSize - h) / 2);
    SDL_FreeSurface(scaled);
    return out;
}

}  // namespace lb
