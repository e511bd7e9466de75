// TextRenderer: parse, split into runs, lay out (shrinking to fit when asked), then blend each piece.
#include "platform/text/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/log/Log.h"
#include "platform/text/EmojiRasteriser.h"
#include "platform/text/Fonts.h"
#include "platform/text/RichText.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextRuns.h"

namespace lb {

namespace {

// Turns tagged text into an RGBA32 surface. LayOut parses the text into runs once and lays them
// out, again at smaller sizes when auto-sizing is on and the full size does not fit. Render shifts
// the chosen layout vertically, has RenderPiece draw each piece on a surface of its own and blends
// these in order with BlendStraight, so a later piece lies over an earlier one. Measure uses the
// same parsing and layout but never shrinks the font.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// A broken word counts as not fitting even when the box is large enough, so auto-sizing prefers a
// smaller size that keeps words whole.
bool Fits(const TextLayout& layout, int w, int h) {
    return layout.width <= w && layout.height <= h && !layout.brokeWord;
}

/// Source-over of RGBA32 `src` (times `alpha`) onto RGBA32 `dst` at (x, y), both with straight alpha.
void BlendStraight(const SDL_Surface* src, SDL_Surface* dst, int x, int y, std::uint32_t alpha) {
    // Clips to both surfaces: a source 10 wide at x = 95 on a target 100 wide gives columns 0 to
    // 4, and x = -3 skips the first three.
    const int x0 = std::max(0, -x), y0 = std::max(0, -y);
    const int x1 = std::min(src->w, dst->w - x), y1 = std::min(src->h, dst->h - y);
    for (int row = y0; row < y1; ++row) {
        const auto* in = static_cast<const std::uint8_t*>(src->pixels) + row * src->pitch;
        auto* out = static_cast<std::uint8_t*>(dst->pixels) + (row + y) * dst->pitch;
        for (int col = x0; col < x1; ++col) {
            const std::uint8_t* s = in + 4 * col;
            std::uint8_t* d = out + 4 * (col + x);
            const std::uint32_t sa = (s[3] * alpha + 127) / 255;
            // Besides saving work, this keeps outA above zero, and outA is the divisor below.
            if (sa == 0) continue;
            const std::uint32_t da = d[3];
            // Alpha out, scaled by 255: sa + da (1 - sa).
            const std::uint32_t outA = sa * 255 + da * (255 - sa);
            // Colours are weighted by their alpha. On a transparent target da is 0 and the source
            // colour comes through unchanged. The largest sum, about 255 * 255 * 255, fits in 32
            // bits.
            for (int c = 0; c < 3; ++c)
                d[c] =
                    static_cast<std::uint8_t>((s[c] * sa * 255 + d[c] * da * (255 - sa) + outA / 2) / outA);
            d[3] = static_cast<std::uint8_t>((outA + 127) / 255);
        }
    }
}

SDL_Surface* RenderPiece(const TextPiece& piece, const TextStyle& style, int fontSize, Fonts& fonts,
                         EmojiRasteriser& emoji) {
    if (piece.script == TextScript::Emoji) return emoji.RenderGlyph(piece.text, piece.h);
    TTF_Font* font = fonts.Get(piece.script, style.bold, fontSize);
    if (!font) return nullptr;
    // Drawn opaque: Render passes the piece's alpha to BlendStraight, and using it here too would
    // apply it twice.
    const SDL_Color color{ToByte(piece.color.r), ToByte(piece.color.g), ToByte(piece.color.b), 255};
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, piece.text.c_str(), color);
    if (!glyphs) return nullptr;
    // BlendStraight reads bytes as red, green, blue, alpha, so the glyphs are brought into that
    // order first.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    return converted;
}

}  // namespace

TextRenderer::TextRenderer(Fonts& fonts, EmojiRasteriser& emoji) : fonts_(fonts), emoji_(emoji) {}

TextLayout TextRenderer::LayOut(std::string_view utf8, const TextStyle& style, int w, int h) {
    const std::vector<TextRun> runs = SplitRuns(ParseRichText(utf8, style.color));
    const int largest = std::max(1, style.fontSize);
    TextLayout layout = LayOutText(runs, style, largest, w, fonts_, emoji_);
    if (!style.autoSize || Fits(layout, w, h)) return layout;

    // The largest size that fits, by bisection; the smallest allowed when none does.
    int lo = std::clamp(style.minFontSize, 1, largest), hi = largest - 1;
    TextLayout best = LayOutText(runs, style, lo, w, fonts_, emoji_);
    if (!Fits(best, w, h)) return best;
    ++lo;
    // Throughout, best fits and was laid out at lo - 1. From 10 to 40 with 25 the largest that
    // fits, mid goes 25, 32, 28, 26, and the search ends with 25.
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        TextLayout candidate = LayOutText(runs, style, mid, w, fonts_, emoji_);
        if (Fits(candidate, w, h)) {
            best = std::move(candidate);
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

SDL_Surface* TextRenderer::Render(std::string_view utf8, const TextStyle& style, int w, int h,
                                  TextRenderInfo* info) {
    if (w <= 0 || h <= 0) {
        Log::Error("TextRenderer: cannot render into ", w, "x", h, " pixels");
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error("TextRenderer: cannot make a ", w, "x", h, " surface: ", SDL_GetError());
        return nullptr;
    }
    SDL_FillRect(surface, nullptr, 0);

    const TextLayout layout = LayOut(utf8, style, w, h);
    int offsetY = 0;
    // A layout taller than the box gives a negative offset: 140 in 100 starts at -20 when centred,
    // losing both ends equally, and at -40 at the bottom, losing only the top.
    if (style.verticalAlign == VerticalAlign::Middle) offsetY = (h - layout.height) / 2;
    if (style.verticalAlign == VerticalAlign::Bottom) offsetY = h - layout.height;

    int minX = w, maxX = 0;
    for (const TextPiece& piece : layout.pieces) {
        // Bounds are taken before the test that skips pieces outside the surface, so they also
        // cover text that is cut off.
        minX = std::min(minX, piece.x);
        maxX = std::max(maxX, piece.x + piece.w);
        if (piece.y + offsetY >= h || piece.y + offsetY + piece.h <= 0 || piece.x >= w ||
            piece.x + piece.w <= 0)
            continue;
        SDL_Surface* pixels = RenderPiece(piece, style, layout.fontSize, fonts_, emoji_);
        if (!pixels) continue;
        BlendStraight(pixels, surface, piece.x, piece.y + offsetY, ToByte(piece.color.a));
        SDL_FreeSurface(pixels);
    }

    if (info) {
        info->fontSize = layout.fontSize;
        info->lineCount = layout.lineCount;
        // Without pieces minX is still w, which would give a negative width.
        if (layout.pieces.empty()) minX = maxX = 0;
        info->boundsPosition = Vec2(static_cast<float>(minX), static_cast<float>(offsetY));
        info->boundsSize = Vec2(static_cast<float>(maxX - minX), static_cast<float>(layout.height));
        info->fits = Fits(layout, w, h);
    }
    return surface;
}

Vec2 TextRenderer::Measure(std::string_view utf8, const TextStyle& style, int maxWidth) {
    TextStyle natural = style;
    natural.autoSize = false;
    natural.align = HorizontalAlign::Left;
    const TextLayout layout = LayOutText(SplitRuns(ParseRichText(utf8, style.color)), natural,
                                         std::max(1, style.fontSize), maxWidth, fonts_, emoji_);
    return {static_cast<float>(layout.width), static_cast<float>(layout.height)};
}

}  // namespace lb
