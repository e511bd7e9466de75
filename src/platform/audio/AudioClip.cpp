// Sound clips decoded by SDL_mixer.
#include "platform/audio/AudioClip.h"

#include <SDL2/SDL_mixer.h>

#include <filesystem>

#include "platform/Engine.h"
#include "platform/audio/AudioMixer.h"
#include "platform/content/AssetDatabase.h"

namespace lb {

// Loads a sound through SDL_mixer into a chunk that the clip owns and frees, and works out its
// length. The device must be open before decoding, because SDL_mixer converts the samples to the
// device's format as it loads them. Both registered extensions lead to the same function.
AudioClip::AudioClip() = default;

AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(chunk_);  // halts any channel still playing it
}

std::unique_ptr<AudioClip> AudioClip::FromFile(const std::string& fullPath,
                                               std::vector<std::string>& errors) {
    if (!Engine::Current().audio().ok()) {
        errors.push_back(fullPath + ": no sound device to decode it for");
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
    if (!chunk) {
        errors.push_back(fullPath + ": not a readable sound (" + Mix_GetError() + ")");
        return nullptr;
    }
    auto clip = std::make_unique<AudioClip>();
    clip->chunk_ = chunk;
    clip->name_ = std::filesystem::path(fullPath).stem().string();
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The chunk's size is in bytes, so it is divided by the bytes per second: 88200 bytes at 22050
    // Hz in 16-bit stereo give 88200 / (22050 * 2 * 2) = 1 second. If the query fails, the length
    // stays 0.
    if (Mix_QuerySpec(&rate, &format, &channels) && rate > 0 && channels > 0)
        clip->length_ =
            float(double(chunk->alen) / (double(rate) * channels * (SDL_AUDIO_BITSIZE(format) / 8)));
    return clip;
}

void RegisterAudioLoaders(AssetDatabase& assets) {
    auto file = [](const std::string& full, std::vector<std::string>& errors) -> std::unique_ptr<Asset> {
        return AudioClip::FromFile(full, errors);
    };
    assets.RegisterLoader(".wav", file);
    assets.RegisterLoader(".ogg", file);
}

}  // namespace lb
