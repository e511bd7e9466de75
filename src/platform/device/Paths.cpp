// Data and content folders through SDL.
#include "platform/device/Paths.h"

#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>

#include <cstdlib>

namespace lb {

std::string DefaultDataDir() {
    // An empty or relative XDG_DATA_HOME means "unset" on the desktop; SDL would take it as a folder and
    // keep the saves at the filesystem's root or the working folder, or nowhere at all.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && !std::filesystem::path(xdg).is_absolute())
        unsetenv("XDG_DATA_HOME");
    char* path = SDL_GetPrefPath("Lightbulb", "Lightbulb");
    if (!path) return {};
    std::string out = path;
    SDL_free(path);
    return out;
}

std::string GameFolder(const std::filesystem::path& executableDir,
                       const std::filesystem::path& installedDataDir, const std::string& name) {
    std::error_code ec;
    for (const std::filesystem::path& dir : {executableDir / name, executableDir / installedDataDir / name}) {
        const std::filesystem::path folder = dir.lexically_normal();
        if (std::filesystem::is_directory(folder, ec)) return folder.string();
    }
    return {};
}

namespace {
std::string FolderOfTheGame(const char* name) {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    const std::filesystem::path dir(base);
    SDL_free(base);
    return GameFolder(dir, LB_DATA_DIR_FROM_BIN, name);
}
}  // namespace

std::string FindContentDir() {
    return FolderOfTheGame("content");
}

std::string FindPackagedDir() {
    return FolderOfTheGame("data");
}

}  // namespace lb
