// TextureCache: sprites rasterised at the pixel size they are drawn, kept as textures of one renderer.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace lb {

class Sprite;

/// Drawing a texture at its own size is what keeps the software renderer fast, so every size a sprite is
/// drawn at gets its own texture. Textures not used for a while are dropped once the cache is large.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The texture of `sprite` at `width` x `height` pixels; null when it cannot be made.
    SDL_Texture* Get(const Sprite* sprite, int width, int height);
    /// The texture cached under `key` at that size, made from the surface `make` gives (which is freed).
    SDL_Texture* Get(const std::string& key, int width, int height,
                     const std::function<SDL_Surface*()>& make);
    /// The sprite's pixels at `width` x `height` (ARGB8888), kept for drawing that reads them on the CPU.
    const SDL_Surface* Pixels(const Sprite* sprite, int width, int height);
    /// A texture to be written every frame (ARGB8888, blended), cached under `key` at that size.
    SDL_Texture* Streaming(const std::string& key, int width, int height);
    /// True for a texture made by Get from pixels that are all opaque: drawn untinted in alpha, it needs no
    /// blending (a plain copy, several times faster in the software renderer).
    static bool IsOpaque(SDL_Texture* texture);
    /// Call once per frame: drops textures unused for a while when there are many.
    void EndFrame();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
    };
    SDL_Renderer* renderer_;
    std::map<std::tuple<std::string, int, int>, Entry> entries_;
    struct Pixel {
        SDL_Surface* surface = nullptr;
        std::uint64_t lastUsed = 0;
    };
    std::map<std::tuple<std::string, int, int>, Pixel> pixels_;
    std::uint64_t frame_ = 0;
};

}  // namespace lb
