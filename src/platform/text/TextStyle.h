// TextStyle: how a piece of text is drawn inside its rectangle (size, colour, alignment, wrapping,
// auto-size).
#pragma once

#include <string_view>
#include <utility>

#include "platform/math/Vector.h"
#include "platform/scene/Enum.h"

namespace lb {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

template <>
struct EnumInfo<HorizontalAlign> {
    static constexpr std::string_view name = "HorizontalAlign";
    static constexpr std::pair<HorizontalAlign, std::string_view> values[] = {
        {HorizontalAlign::Left, "Left"},
        {HorizontalAlign::Center, "Center"},
        {HorizontalAlign::Right, "Right"}};
};

template <>
struct EnumInfo<VerticalAlign> {
    static constexpr std::string_view name = "VerticalAlign";
    static constexpr std::pair<VerticalAlign, std::string_view> values[] = {
        {VerticalAlign::Top, "Top"}, {VerticalAlign::Middle, "Middle"}, {VerticalAlign::Bottom, "Bottom"}};
};

struct TextStyle {
    /// Pixels per em; with autoSize, the largest size tried.
    int fontSize = 32;
    /// Colour of text outside colour tags. Emoji keep their own colours and take only the alpha.
    Color color = {0, 0, 0, 1};
    bool bold = false;
    HorizontalAlign align = HorizontalAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    /// Break lines at spaces (and inside a word too long for a line); explicit "\n" always breaks.
    bool wrap = true;
    /// Shrink the font, down to minFontSize, until the text fits the rectangle without breaking a word.
    bool autoSize = false;
    int minFontSize = 12;
    /// Distance between baselines as a multiple of the natural line height.
    float lineSpacing = 1.0f;
};

}  // namespace lb
