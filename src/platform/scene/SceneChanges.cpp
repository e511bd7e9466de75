// The scene's change counters.
#include "platform/scene/SceneChanges.h"

namespace lb {
namespace {
// Keeps two running counts; a component change raises both, so watching the scene count alone also
// catches components switched on or off.
std::uint64_t sceneChanges = 0;
std::uint64_t componentChanges = 0;
}  // namespace

std::uint64_t SceneChangeCount() {
    return sceneChanges;
}

void CountSceneChange() {
    ++sceneChanges;
}

std::uint64_t ComponentChangeCount() {
    return componentChanges;
}

void CountComponentChange() {
    ++componentChanges;
    ++sceneChanges;
}

}  // namespace lb
