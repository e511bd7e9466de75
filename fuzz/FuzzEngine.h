// The engine the loader harnesses run in: the game's classes, the shipped content folder, no window,
// preferences in memory, and no log output (the loaders still write their lines; nobody prints them).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace lb {

class Engine;

/// Made on the first call, kept for the whole run.
Engine& FuzzEngine();

/// The input's bytes as text.
inline std::string FuzzText(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace lb
