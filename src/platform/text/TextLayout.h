// TextLayout: places runs into lines (word wrap across runs, explicit breaks, alignment) at one font size.
#pragma once

#include <string>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/text/TextRuns.h"
#include "platform/text/TextStyle.h"

namespace lb {

class EmojiRasteriser;
class Fonts;

/// A word (or part of one) of a single run, or one emoji, with its box in the layout.
struct TextPiece {
    std::string text;
    TextScript script = TextScript::Latin;
    Color color;
    int x = 0, y = 0, w = 0, h = 0;
};

struct TextLayout {
    std::vector<TextPiece> pieces;
    int fontSize = 0;
    int lineCount = 0;
    /// The widest line and the height of all lines, in pixels.
    int width = 0, height = 0;
    /// Some word was wider than a line and had to be broken between characters.
    bool brokeWord = false;
};

/// Emoji in text are this many times the font size tall (Noto Color Emoji's bitmap height over its em).
inline constexpr float kEmojiHeightPerEm = 128.0f / 109.0f;

/// Lays out `runs` at `fontSize`. Lines break at spaces and "\n"; a word wider than `width` breaks between
/// clusters. With style.wrap off (or width <= 0) only "\n" breaks. Lines are aligned horizontally inside
/// `width` (ignored when width <= 0); the block starts at y = 0, vertical alignment is the caller's.
/// Spaces at the end of a line and at the start of a wrapped line take no room.
TextLayout LayOutText(const std::vector<TextRun>& runs, const TextStyle& style, int fontSize, int width,
                      Fonts& fonts, EmojiRasteriser& emoji);

}  // namespace lb
