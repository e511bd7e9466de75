// Pixel helpers for the text tests: owned surfaces, covered-pixel bounds and colour checks.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace lb::test {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct Rgba {
    int r, g, b, a;
};

/// A pixel of an RGBA32 surface.
inline Rgba PixelAt(const SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + 4 * x;
    return {p[0], p[1], p[2], p[3]};
}

/// The box of pixels with alpha above `threshold` in columns [x0, x1); empty (w = 0) when none.
struct Box {
    int x = 0, y = 0, w = 0, h = 0;
    int Right() const { return x + w; }
    int Bottom() const { return y + h; }
};
inline Box CoveredBox(const SDL_Surface* s, int threshold = 32, int x0 = 0, int x1 = -1) {
    if (x1 < 0) x1 = s->w;
    int minX = s->w, minY = s->h, maxX = -1, maxY = -1;
    for (int y = 0; y < s->h; ++y)
        for (int x = x0; x < x1; ++x)
            if (PixelAt(s, x, y).a > threshold) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    if (maxX < 0) return {};
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

inline int CountPixels(const SDL_Surface* s, auto&& predicate) {
    int count = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (predicate(PixelAt(s, x, y))) ++count;
    return count;
}

/// Visible and clearly coloured: far from grey.
inline bool Saturated(Rgba p) {
    return p.a > 128 && std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 80;
}

}  // namespace lb::test
