// FormatText: fills the numbered placeholders of a localised or fixed format text.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace lb {

/// Replaces each "{N}" with the N-th argument; "{{" and "}}" stand for single braces. A placeholder
/// without an argument, or a brace that opens none, is kept as it is.
///     FormatText("Level {0}", {"3"}) == "Level 3"
std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args);

}  // namespace lb
