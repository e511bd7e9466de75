// Data and content folders through SDL.
#include "platform/device/Paths.h"

#include <filesystem>

#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>

namespace lb {

std::string DefaultDataDir() {
    char* path = SDL_GetPrefPath("Lightbulb", "Lightbulb");
    if (!path) return {};
    std::string out = path;
    SDL_free(path);
    return out;
}

namespace {
std::string FolderNextToExecutable(const char* name) {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    const std::filesystem::path dir = std::filesystem::path(base) / name;
    SDL_free(base);
    std::error_code ec;
    return std::filesystem::is_directory(dir, ec) ? dir.string() : std::string();
}
}  // namespace

std::string ContentDirNextToExecutable() {
    return FolderNextToExecutable("content");
}

std::string PackagedDirNextToExecutable() {
    return FolderNextToExecutable("data");
}

}  // namespace lb
