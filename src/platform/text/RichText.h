// RichText: the colour-tag subset of rich text, parsed into spans of one colour each.
//
//     "Tap <color=#FFCC00>the bulb</color> to <color=red>win</color>"
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector.h"

namespace lb {

struct TextSpan {
    std::string text;
    Color color;
    bool operator==(const TextSpan&) const = default;
};

/// "#RRGGBB", "#RRGGBBAA" or a name (red, green, blue, yellow, white, black, orange; any case), optionally
/// in quotes; nothing for anything else.
std::optional<Color> ParseColorValue(std::string_view value);

/// Splits `utf8` at `<color=…>` and `</color>` tags; tags nest like a stack. A tag that is unknown, has a
/// bad colour, or has no partner (an opening tag never closed, a closing tag never opened) stays in the
/// text as it was written. Neighbouring spans of the same colour are merged; empty spans are dropped.
std::vector<TextSpan> ParseRichText(std::string_view utf8, Color baseColor);

}  // namespace lb
