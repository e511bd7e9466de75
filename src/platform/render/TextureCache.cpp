// Textures by key and size, their tinted and faded forms, and the memory budget.
#include "platform/render/TextureCache.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/render/Sprite.h"

namespace lb {
namespace {
constexpr std::uint64_t kIdleFrames = 600;     // ten seconds unused: dropped whatever the budget
constexpr std::uint64_t kTransientFrames = 2;  // a scale animation's in-between sizes, once it stopped
constexpr int kHoldFrames = 10;                // a fade that holds this long is folded into the pixels
constexpr float kNearby = 0.25f;               // how far a drawn size may be from the asked one
constexpr int kMaxSide = 8192;

Uint8 Byte(float v) {
    return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

/// The runs of wholly transparent, wholly opaque and other rows of an ARGB8888 surface; none for another
/// format.
std::vector<TextureCache::Band> RowBands(SDL_Surface* s) {
    using Band = TextureCache::Band;
    std::vector<Band> bands;
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(s)) return bands;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        bool clear = true, opaque = true;
        for (int x = 0; x < s->w && (clear || opaque); ++x) {
            const Uint32 a = row[x] >> 24;
            clear = clear && a == 0;
            opaque = opaque && a == 0xFF;
        }
        const Band::Kind kind = opaque ? Band::Opaque : clear ? Band::Clear : Band::Mixed;
        if (bands.empty() || bands.back().kind != kind)
            bands.push_back({y, y + 1, kind});
        else
            bands.back().bottom = y + 1;
    }
    return bands;
}

/// Multiplies an ARGB8888 surface's channels by r, g, b, a (0..255), as SDL's modulation does.
void Modulate(SDL_Surface* s, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(s)) return;
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 p = row[x];
            const Uint32 pa = ((p >> 24) * a) / 255, pr = (((p >> 16) & 0xFF) * r) / 255;
            const Uint32 pg = (((p >> 8) & 0xFF) * g) / 255, pb = ((p & 0xFF) * b) / 255;
            row[x] = (pa << 24) | (pr << 16) | (pg << 8) | pb;
        }
    }
}

std::string KeyOf(const Sprite* sprite) {
    // The version is part of the key: pixels changed in code make new textures.
    return "sprite:" + std::to_string(sprite->InstanceId()) + ":" + std::to_string(sprite->version());
}

bool Fits(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide;
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::size_t budgetBytes)
    : renderer_(renderer), budget_(budgetBytes) {}

TextureCache::~TextureCache() {
    for (auto& [key, e] : entries_) Free(e);
}

bool TextureCache::IsOpaque(SDL_Texture* texture) {
    const auto* info = texture ? static_cast<const Info*>(SDL_GetTextureUserData(texture)) : nullptr;
    return info && info->opaque;
}

const std::vector<TextureCache::Band>* TextureCache::BandsOf(SDL_Texture* texture) {
    const auto* info = texture ? static_cast<const Info*>(SDL_GetTextureUserData(texture)) : nullptr;
    return info && !info->bands.empty() ? &info->bands : nullptr;
}

void TextureCache::Free(Entry& e) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    if (e.surface) SDL_FreeSurface(e.surface);
    e.info.reset();
    e.texture = nullptr;
    e.surface = nullptr;
    bytes_ -= e.bytes;
    e.bytes = 0;
}

TextureCache::Entries::iterator TextureCache::Exact(const std::string& key, int width, int height,
                                                    const Make& make) {
    auto [it, added] = entries_.try_emplace(Key{key, width, height});
    Entry& e = it->second;
    e.lastUsed = frame_;
    if (!added) return it;  // one that could not be made is not tried again every frame
    if (SDL_Surface* s = make()) {
        e.texture = SDL_CreateTextureFromSurface(renderer_, s);
        if (e.texture) {
            SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
            e.info = std::make_unique<Info>();
            e.info->bands = RowBands(s);
            e.info->opaque = e.info->bands.size() == 1 && e.info->bands[0].kind == Band::Opaque;
            SDL_SetTextureUserData(e.texture, e.info.get());
            e.bytes = std::size_t(width) * std::size_t(height) * 4;
            bytes_ += e.bytes;
        }
        SDL_FreeSurface(s);
    }
    return it;
}

TextureCache::Entries::iterator TextureCache::Nearby(const std::string& key, int width, int height,
                                                     bool& animating) {
    // The sizes of one key lie side by side in the map.
    const auto first = entries_.lower_bound(Key{key, INT_MIN, INT_MIN});
    animating = false;
    auto best = entries_.end();
    float bestOff = kNearby;
    for (auto it = first; it != entries_.end() && std::get<0>(it->first) == key; ++it) {
        const Entry& e = it->second;
        // Drawn in the last frame for another asked size: the size is changing.
        if (e.lastUsed + 1 == frame_ && (e.askedWidth != width || e.askedHeight != height)) animating = true;
        if (!e.texture) continue;
        const float off = std::max(std::fabs(float(std::get<1>(it->first)) / float(width) - 1),
                                   std::fabs(float(std::get<2>(it->first)) / float(height) - 1));
        if (off <= bestOff) {
            bestOff = off;
            best = it;
        }
    }
    return animating ? best : entries_.end();
}

SDL_Texture* TextureCache::Get(const std::string& key, int width, int height, const Make& make) {
    if (!Fits(width, height)) return nullptr;
    return Exact(key, width, height, make)->second.texture;
}

SDL_Texture* TextureCache::Get(const Sprite* sprite, int width, int height) {
    if (!sprite) return nullptr;
    return Get(KeyOf(sprite), width, height, [&] { return sprite->Rasterise(width, height); });
}

TextureCache::Drawable TextureCache::ForDrawing(const Sprite* sprite, int width, int height, Color tint) {
    if (!sprite) return {};
    return ForDrawing(
        KeyOf(sprite), width, height, [&] { return sprite->Rasterise(width, height); }, tint);
}

TextureCache::Drawable TextureCache::ForDrawing(const std::string& key, int width, int height,
                                                const Make& make, Color tint) {
    const Uint8 r = Byte(tint.r), g = Byte(tint.g), b = Byte(tint.b), a = Byte(tint.a);
    if (a == 0 || !Fits(width, height)) return {};
    std::string tinted = key;
    if (r != 255 || g != 255 || b != 255) {
        char rgb[16];
        std::snprintf(rgb, sizeof rgb, "|#%02x%02x%02x", r, g, b);
        tinted += rgb;
    }
    // The picture in the tint's colour, at the asked size or, while that size changes, a nearby one.
    int w = width, h = height;
    auto it = entries_.find(Key{tinted, w, h});
    bool animating = false;
    if (it == entries_.end()) {
        const auto near = Nearby(tinted, width, height, animating);
        if (near != entries_.end()) {
            it = near;
            w = std::get<1>(it->first);
            h = std::get<2>(it->first);
        }
    }
    auto makeTinted = [&](Uint8 alpha) {
        return [&, alpha]() -> SDL_Surface* {
            SDL_Surface* s = make();
            if (s && (r != 255 || g != 255 || b != 255 || alpha != 255)) Modulate(s, r, g, b, alpha);
            return s;
        };
    };
    if (it == entries_.end()) it = Exact(tinted, w, h, makeTinted(255));
    Entry& e = it->second;
    e.lastUsed = frame_;
    e.askedWidth = width;
    e.askedHeight = height;
    // Made or standing in while the size changes: an in-between size, dropped once the size holds.
    if (animating) e.inBetween = true;
    if (a == 255 || !e.texture || w != width || h != height) return {e.texture, a};

    // Faded: an opaque picture from a copy without alpha; another, once its alpha holds, with it folded in.
    if (IsOpaque(e.texture)) {
        SDL_Texture* solid = Get(tinted + "|solid", w, h, [&]() -> SDL_Surface* {
            SDL_Surface* s = makeTinted(255)();
            if (!s) return nullptr;
            SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB888, 0);
            SDL_FreeSurface(s);
            return rgb;
        });
        return solid ? Drawable{solid, a} : Drawable{e.texture, a};
    }
    if (e.lastAlphaFrame != frame_)
        e.alphaRun = e.lastAlpha == a && e.lastAlphaFrame + 1 == frame_ ? e.alphaRun + 1 : 1;
    e.lastAlpha = a;
    e.lastAlphaFrame = frame_;
    if (e.alphaRun < kHoldFrames) return {e.texture, a};
    char faded[8];
    std::snprintf(faded, sizeof faded, "|a%02x", a);
    SDL_Texture* folded = Get(tinted + faded, w, h, makeTinted(a));
    return folded ? Drawable{folded, 255} : Drawable{e.texture, a};
}

SDL_Texture* TextureCache::Solid(Color color, int width, int height) {
    if (!Fits(width, height)) return nullptr;
    const Uint8 r = Byte(color.r), g = Byte(color.g), b = Byte(color.b);
    char key[24];
    std::snprintf(key, sizeof key, "solid:#%02x%02x%02x", r, g, b);
    return Get(key, width, height, [&]() -> SDL_Surface* {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
        if (s) SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, r, g, b));
        return s;
    });
}

const SDL_Surface* TextureCache::Pixels(const Sprite* sprite, int width, int height) {
    if (!sprite || !Fits(width, height)) return nullptr;
    auto [it, added] = entries_.try_emplace(Key{"pixels:" + KeyOf(sprite), width, height});
    Entry& e = it->second;
    e.lastUsed = frame_;
    if (added) {
        e.surface = sprite->Rasterise(width, height);
        if (e.surface) {
            e.bytes = std::size_t(width) * std::size_t(height) * 4;
            bytes_ += e.bytes;
        }
    }
    return e.surface;
}

SDL_Texture* TextureCache::Streaming(const std::string& key, int width, int height, bool* made) {
    if (made) *made = false;
    if (!Fits(width, height)) return nullptr;
    auto [it, added] = entries_.try_emplace(Key{key, width, height});
    if (made) *made = added;
    Entry& e = it->second;
    e.lastUsed = frame_;
    if (added) {
        e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width,
                                      height);
        if (e.texture) {
            SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
            e.bytes = std::size_t(width) * std::size_t(height) * 4;
            bytes_ += e.bytes;
        }
    }
    return e.texture;
}

void TextureCache::EndFrame() {
    // Per picture (the sizes of one key lie side by side): while one of its sizes is in use, the in-between
    // sizes of a scale animation go once idle. Anything unused for long goes too.
    for (auto it = entries_.begin(); it != entries_.end();) {
        auto end = it;
        bool inUse = false;
        for (; end != entries_.end() && std::get<0>(end->first) == std::get<0>(it->first); ++end)
            inUse = inUse || end->second.lastUsed == frame_;
        while (it != end) {
            Entry& e = it->second;
            const std::uint64_t idle = frame_ - e.lastUsed;
            if (idle > kIdleFrames || (inUse && idle >= kTransientFrames && e.inBetween)) {
                Free(e);
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Over the budget: the least recently used first, never what this frame drew.
    if (bytes_ > budget_) {
        std::vector<Entries::iterator> idle;
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->second.lastUsed < frame_) idle.push_back(it);
        std::sort(idle.begin(), idle.end(),
                  [](const auto& x, const auto& y) { return x->second.lastUsed < y->second.lastUsed; });
        for (auto it : idle) {
            if (bytes_ <= budget_) break;
            Free(it->second);
            entries_.erase(it);
        }
    }
    ++frame_;
}

}  // namespace lb
