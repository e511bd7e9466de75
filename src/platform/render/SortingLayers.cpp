// Sorting layer names.
#include "platform/render/SortingLayers.h"

namespace lb::SortingLayers {

namespace {
// Turns a layer name into its index in kNames by exact, case-sensitive search; an unknown name
// gets 1, which the assertion ties to "Default".
constexpr int kDefault = 1;
static_assert(kNames[kDefault] == "Default");
}  // namespace

int IndexOf(std::string_view name) {
    for (int i = 0; i < int(std::size(kNames)); ++i)
        if (kNames[i] == name) return i;
    return kDefault;
}

}  // namespace lb::SortingLayers
