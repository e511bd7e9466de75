// AudioClip: a sound decoded from a WAV or Ogg Vorbis file into the sound device's format, ready to play.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Asset.h"

struct Mix_Chunk;

namespace lb {

class AssetDatabase;

class AudioClip : public Asset {
public:
    LB_OBJECT(AudioClip, Asset)

    AudioClip();
    ~AudioClip() override;

    /// Decodes a ".wav" or ".ogg" file, opening the engine's sound device first if it is not open yet. Null
    /// and a reason in `errors` when the file cannot be read.
    static std::unique_ptr<AudioClip> FromFile(const std::string& fullPath, std::vector<std::string>& errors);

    /// The file name without folder and extension ("click" for "audio/click.wav").
    const std::string& name() const { return name_; }
    /// Length in seconds at the device's rate.
    float length() const { return length_; }
    /// The decoded samples; for the engine's audio module only.
    Mix_Chunk* chunk() const { return chunk_; }

private:
    Mix_Chunk* chunk_ = nullptr;
    std::string name_;
    float length_ = 0;
};

/// Registers the ".wav" and ".ogg" loaders with the content database.
void RegisterAudioLoaders(AssetDatabase& assets);

}  // namespace lb
