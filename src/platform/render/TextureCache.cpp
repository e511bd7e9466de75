// Sprite textures by size.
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
    if (!sprite || width <= 0 || height <= 0 || width > 8192 || height > 8192) return nullptr;
    const auto key = std::make_tuple(sprite->InstanceId(), width, height);
    Entry& e = entries_[key];
    e.lastUsed = frame_;
    if (e.texture && e.version == sprite->version()) return e.texture;
    if (e.texture) SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
    e.version = sprite->version();
    if (SDL_Surface* s = sprite->Rasterise(width, height)) {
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
