// TextRenderer: rich text in four languages and emoji, laid out in a rectangle and rasterised to a surface.
//
//     Fonts fonts(contentDir);
//     EmojiRasteriser emoji(fonts);
//     TextRenderer text(fonts, emoji);
//     SDL_Surface* s = text.Render("स्तर 12 🧠", style, 400, 120);   // caller frees with
//     SDL_FreeSurface
#pragma once

#include <string_view>

#include "platform/math/Vector.h"
#include "platform/text/TextStyle.h"

struct SDL_Surface;

namespace lb {

class EmojiRasteriser;
class Fonts;
struct TextLayout;

/// What a render used and where the text landed.
struct TextRenderInfo {
    /// The font size used (smaller than the style's after auto-size shrank it).
    int fontSize = 0;
    int lineCount = 0;
    /// The laid-out text's box in the surface's pixels (may reach outside it when the text does not fit).
    Vec2 boundsPosition;
    Vec2 boundsSize;
    /// Every line fits inside the rectangle without breaking a word between characters.
    bool fits = true;
};

/// Both `fonts` and `emoji` must outlive the renderer. Not thread-safe (SDL_ttf is not).
class TextRenderer {
public:
    TextRenderer(Fonts& fonts, EmojiRasteriser& emoji);

    /// A new w×h RGBA32 surface (straight alpha, transparent background) with the text drawn in it;
    /// the caller frees it. Rich-text colour tags are applied; text outside the rectangle is clipped.
    /// Null (logged) when w or h is not positive or the surface cannot be made.
    SDL_Surface* Render(std::string_view utf8, const TextStyle& style, int w, int h,
                        TextRenderInfo* info = nullptr);

    /// The size the text needs at the style's font size, wrapped to `maxWidth` when the style wraps and
    /// maxWidth > 0 (unlimited otherwise). Auto-size does not apply.
    Vec2 Measure(std::string_view utf8, const TextStyle& style, int maxWidth = 0);

private:
    TextLayout LayOut(std::string_view utf8, const TextStyle& style, int w, int h);

    Fonts& fonts_;
    EmojiRasteriser& emoji_;
};

}  // namespace lb
