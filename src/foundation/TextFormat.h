// FormatText: fills the numbered placeholders of a localised or fixed format text; ShortCount: a count
// written short enough for a small counter.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace lb {

/// Replaces each "{N}" with the N-th argument; "{{" and "}}" stand for single braces. A placeholder
/// without an argument, or a brace that opens none, is kept as it is.
///     FormatText("Level {0}", {"3"}) == "Level 3"
std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args);

/// A count in at most five characters and a sign: in full below 10,000, otherwise in thousands, millions or
/// billions with one decimal under 100 of them, rounded down so that it never shows more than there is.
///     ShortCount(9999) == "9999", ShortCount(11000) == "11.0k", ShortCount(-123456) == "-123k"
std::string ShortCount(int count);

}  // namespace lb
