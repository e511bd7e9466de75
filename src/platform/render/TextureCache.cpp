// Textures by key and size.
#include "platform/render/TextureCache.h"

#include <SDL2/SDL.h>

#include "platform/render/Sprite.h"

namespace lb {
namespace {
constexpr std::size_t kMaxEntries = 384;
constexpr std::uint64_t kIdleFrames = 90;
// The user data of a texture made from pixels that are all opaque.
char opaqueMark;

bool AllOpaque(SDL_Surface* s) {
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(s)) return false;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 0xFF) return false;
    }
    return true;
}
}  // namespace

bool TextureCache::IsOpaque(SDL_Texture* texture) {
    return texture && SDL_GetTextureUserData(texture) == &opaqueMark;
}

TextureCache::~TextureCache() {
    for (auto& [key, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    for (auto& [key, p] : pixels_)
        if (p.surface) SDL_FreeSurface(p.surface);
}

namespace {
std::string KeyOf(const Sprite* sprite) {
    // The version is part of the key: pixels changed in code make new textures.
    return "sprite:" + std::to_string(sprite->InstanceId()) + ":" + std::to_string(sprite->version());
}
}  // namespace

const SDL_Surface* TextureCache::Pixels(const Sprite* sprite, int width, int height) {
    if (!sprite || width <= 0 || height <= 0 || width > 8192 || height > 8192) return nullptr;
    auto [it, added] = pixels_.try_emplace(std::make_tuple(KeyOf(sprite), width, height));
    it->second.lastUsed = frame_;
    if (added) it->second.surface = sprite->Rasterise(width, height);
    return it->second.surface;
}

SDL_Texture* TextureCache::Streaming(const std::string& key, int width, int height) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return nullptr;
    auto [it, added] = entries_.try_emplace(std::make_tuple(key, width, height));
    it->second.lastUsed = frame_;
    if (added) {
        it->second.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                               SDL_TEXTUREACCESS_STREAMING, width, height);
        if (it->second.texture) SDL_SetTextureBlendMode(it->second.texture, SDL_BLENDMODE_BLEND);
    }
    return it->second.texture;
}

SDL_Texture* TextureCache::Get(const Sprite* sprite, int width, int height) {
    if (!sprite) return nullptr;
    return Get(KeyOf(sprite), width, height, [&] { return sprite->Rasterise(width, height); });
}

SDL_Texture* TextureCache::Get(const std::string& key, int width, int height,
                               const std::function<SDL_Surface*()>& make) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return nullptr;
    auto [it, added] = entries_.try_emplace(std::make_tuple(key, width, height));
    Entry& e = it->second;
    e.lastUsed = frame_;
    if (!added) return e.texture;  // one that could not be made is not tried again every frame
    if (SDL_Surface* s = make()) {
        e.texture = SDL_CreateTextureFromSurface(renderer_, s);
        if (e.texture) {
            SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
            if (AllOpaque(s)) SDL_SetTextureUserData(e.texture, &opaqueMark);
        }
        SDL_FreeSurface(s);
    }
    return e.texture;
}

void TextureCache::EndFrame() {
    ++frame_;
    auto idle = [&](std::uint64_t lastUsed) { return frame_ - lastUsed > kIdleFrames; };
    if (entries_.size() > kMaxEntries) {
        std::erase_if(entries_, [&](auto& kv) {
            if (!idle(kv.second.lastUsed)) return false;
            if (kv.second.texture) SDL_DestroyTexture(kv.second.texture);
            return true;
        });
    }
    std::erase_if(pixels_, [&](auto& kv) {
        if (!idle(kv.second.lastUsed)) return false;
        if (kv.second.surface) SDL_FreeSurface(kv.second.surface);
        return true;
    });
}

}  // namespace lb
