// Sorting layers: named bands of drawing order, back to front.
#pragma once

#include <string_view>

namespace lb::SortingLayers {

/// "Background", "Default", "Foreground", "Top", back to front.
inline constexpr std::string_view kNames[] = {"Background", "Default", "Foreground", "Top"};
/// The band's place, back to front; "Default"'s place for a name that is not a layer.
int IndexOf(std::string_view name);

}  // namespace lb::SortingLayers
