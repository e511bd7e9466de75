// Sorting layer names.
#include "platform/render/SortingLayers.h"

#include <algorithm>

namespace lb::SortingLayers {
namespace {
std::vector<std::string>& Storage() {
    static std::vector<std::string> names{"Background", "Default", "Foreground", "Top"};
    return names;
}
}  // namespace

const std::vector<std::string>& Names() {
    return Storage();
}

void SetNames(std::vector<std::string> names) {
    Storage() = std::move(names);
}

int IndexOf(std::string_view name) {
    const auto& names = Storage();
    auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end()) return int(it - names.begin());
    it = std::find(names.begin(), names.end(), "Default");
    return it != names.end() ? int(it - names.begin()) : 0;
}

}  // namespace lb::SortingLayers
