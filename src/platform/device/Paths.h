// Paths: where the game's data folder and content folder are.
#pragma once

#include <filesystem>
#include <string>

namespace lb {

/// The per-user data folder the system gives the app (created if needed); empty when there is none.
std::string DefaultDataDir();
/// The "content" folder of the game: next to the executable (a build folder), or else in the installed
/// game's shared folder (`../share/lightbulb/content` from the executable); empty when there is none.
std::string FindContentDir();
/// The packaged read-only data folder, "data", found the same way; empty when there is none.
std::string FindPackagedDir();

/// The folder `name` in `executableDir`, or else in `executableDir`/`installedDataDir`; empty when neither
/// is a folder.
std::string GameFolder(const std::filesystem::path& executableDir,
                       const std::filesystem::path& installedDataDir, const std::string& name);

}  // namespace lb
