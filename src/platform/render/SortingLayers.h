// Sorting layers: named bands of drawing order, back to front.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lb::SortingLayers {

/// "Background", "Default", "Foreground", "Top" unless the game sets its own.
const std::vector<std::string>& Names();
void SetNames(std::vector<std::string> names);
/// The band's place, back to front; "Default"'s place for a name that is not a layer.
int IndexOf(std::string_view name);

}  // namespace lb::SortingLayers
