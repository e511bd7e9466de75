// Textures by key and size.
#include "platform/render/TextureCache.h"

#include <SDL2/SDL.h>

#include "platform/render/Sprite.h"

namespace lb {
namespace {
constexpr std::size_t kMaxEntries = 384;
constexpr std::uint64_t kIdleFrames = 90;
}  // namespace

TextureCache::~TextureCache() {
    for (auto& [key, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

SDL_Texture* TextureCache::Get(const Sprite* sprite, int width, int height) {
    if (!sprite) return nullptr;
    // The version is part of the key: pixels changed in code make new textures.
    const std::string key =
        "sprite:" + std::to_string(sprite->InstanceId()) + ":" + std::to_string(sprite->version());
    return Get(key, width, height, [&] { return sprite->Rasterise(width, height); });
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
        if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(s);
    }
    return e.texture;
}

void TextureCache::EndFrame() {
    ++frame_;
    if (entries_.size() <= kMaxEntries) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kIdleFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace lb
