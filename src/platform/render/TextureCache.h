// TextureCache: sprites rasterised at the pixel size they are drawn, kept as textures of one renderer, within
// a memory budget.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/math/Vector.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace lb {

class Sprite;

/// Drawing a texture at its own size is what keeps the software renderer fast, so every size a sprite is
/// drawn at gets its own texture. While a picture's size changes from frame to frame (a scale animation), a
/// cached size within a quarter of the asked one is drawn instead of making a texture per frame; once the
/// size holds, the exact one is made and the in-between sizes go. Textures unused for a while are dropped,
/// and the least recently used go first once the cache is over its budget.
///
/// SDL's software renderer blends a tinted or faded texture on a slow path, so ForDrawing folds a colour
/// tint into the cached pixels, draws an opaque picture's fade from a copy without alpha (SDL's fast constant
/// alpha blend), and folds a fade that holds from one frame to the next into the pixels too.
class TextureCache {
public:
    using Make = std::function<SDL_Surface*()>;

    /// `budgetBytes`: the pixel memory the cache keeps at most beyond what one frame draws.
    explicit TextureCache(SDL_Renderer* renderer, std::size_t budgetBytes = std::size_t(32) << 20);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The texture of `sprite` at exactly `width` x `height` pixels; null when it cannot be made.
    SDL_Texture* Get(const Sprite* sprite, int width, int height);
    /// The texture cached under `key` at exactly that size, made from the surface `make` gives (which is
    /// freed).
    SDL_Texture* Get(const std::string& key, int width, int height, const Make& make);

    /// What to copy for a picture drawn into a quad of `width` x `height` pixels with `tint`: a texture that
    /// already carries the tint's colour (and the alpha, when that held since the last frame), and the alpha
    /// still to apply.
    struct Drawable {
        SDL_Texture* texture = nullptr;
        std::uint8_t alpha = 255;
    };
    Drawable ForDrawing(const std::string& key, int width, int height, const Make& make, Color tint);
    Drawable ForDrawing(const Sprite* sprite, int width, int height, Color tint);
    /// An opaque texture of one colour without alpha, for translucent fills (drawn with an alpha, it takes
    /// SDL's fast constant-alpha blend).
    SDL_Texture* Solid(Color color, int width, int height);

    /// The sprite's pixels at `width` x `height` (ARGB8888), kept for drawing that reads them on the CPU.
    const SDL_Surface* Pixels(const Sprite* sprite, int width, int height);
    /// A texture to be written every frame (ARGB8888, blended), cached under `key` at that size; `made` (when
    /// given) tells whether it was made by this call, so that nothing is in it yet.
    SDL_Texture* Streaming(const std::string& key, int width, int height, bool* made = nullptr);
    /// True for a texture made by Get from pixels that are all opaque: drawn untinted in alpha, it needs no
    /// blending (a plain copy, several times faster in the software renderer).
    static bool IsOpaque(SDL_Texture* texture);
    /// Rows of a texture made by Get that are wholly transparent, wholly opaque, or neither, in runs from the
    /// top: drawn at its own size, the opaque runs need only a copy and the transparent ones nothing.
    struct Band {
        int top = 0, bottom = 0;  // rows [top, bottom)
        enum Kind : std::uint8_t { Clear, Opaque, Mixed } kind = Mixed;
    };
    static const std::vector<Band>* BandsOf(SDL_Texture* texture);
    /// Call once per frame: drops what is idle and keeps the cache within its budget.
    void EndFrame();
    std::size_t size() const { return entries_.size(); }
    /// Pixel memory held, in bytes.
    std::size_t bytes() const { return bytes_; }
    void SetBudget(std::size_t bytes) { budget_ = bytes; }

private:
    using Key = std::tuple<std::string, int, int>;
    struct Info {  // a texture's user data
        bool opaque = false;
        std::vector<Band> bands;
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::unique_ptr<Info> info;
        SDL_Surface* surface = nullptr;  // Pixels only
        std::size_t bytes = 0;
        std::uint64_t lastUsed = 0;
        int askedWidth = 0, askedHeight = 0;  // the size it was last drawn for (a nearby one may stand in)
        bool inBetween = false;               // made or standing in while a size changed
        // The alpha this texture was last drawn with, when, and for how many frames in a row: a fade that
        // holds is folded in.
        std::uint8_t lastAlpha = 255;
        std::uint64_t lastAlphaFrame = 0;
        int alphaRun = 0;
    };
    using Entries = std::map<Key, Entry>;

    /// The entry of `key` at exactly that size, made when missing (an empty one when it cannot be made).
    Entries::iterator Exact(const std::string& key, int width, int height, const Make& make);
    /// While the size `key` is drawn at changes (`animating`: it was drawn for another size in the last
    /// frame): the cached size nearest the asked one, when within a quarter of it in both directions.
    Entries::iterator Nearby(const std::string& key, int width, int height, bool& animating);
    void Free(Entry& e);

    SDL_Renderer* renderer_;
    std::size_t budget_;
    std::size_t bytes_ = 0;
    Entries entries_;
    std::uint64_t frame_ = 1;
};

}  // namespace lb
