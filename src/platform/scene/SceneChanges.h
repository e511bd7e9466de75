// SceneChanges: counters of what moved or changed in the live scene, for systems that keep what they found
// between frames (the physics world between steps) and look again only when a count moved on.
#pragma once

#include <cstdint>

namespace lb {

/// Changes that move or re-place live objects: a transform's local values, a new parent, a layer, a
/// component switched on or off, a destroy.
std::uint64_t SceneChangeCount();
void CountSceneChange();

/// Components switched on or off (added to or leaving an active object): who may hear a report.
std::uint64_t ComponentChangeCount();
void CountComponentChange();

}  // namespace lb
