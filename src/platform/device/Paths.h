// Paths: where the game's data folder and content folder are.
#pragma once

#include <string>

namespace lb {

/// The per-user data folder the system gives the app (created if needed); empty when there is none.
std::string DefaultDataDir();
/// The "content" folder next to the executable; empty when there is none.
std::string ContentDirNextToExecutable();
/// The packaged read-only data folder, "data" next to the executable; empty when there is none.
std::string PackagedDirNextToExecutable();

}  // namespace lb
