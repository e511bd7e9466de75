// The clip table.
#include "foundation/AudioConfig.h"

#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"
#include "platform/scene/FieldCodec.h"

namespace lb {

// Turns the authored rows into a map keyed by sound type. InitDic has to run before GetClip, which
// reads only the map, so until then each type counts as missing.
void AudioData::Reflect(FieldsOf<AudioData>& f) {
    f.Field("audioType", &AudioData::audioType).Field("audioClip", &AudioData::audioClip);
}

void AudioConfig::Reflect(FieldsOf<AudioConfig>& f) {
    f.Field("audioDataSet", &AudioConfig::audioDataSet);
}

void AudioConfig::InitDic() {
    // A repeated call keeps the clips already mapped.
    for (const AudioData& data : audioDataSet) dicClips.try_emplace(data.audioType, data.audioClip);
}

AudioClip* AudioConfig::GetClip(AudioType audioType) const {
    if (auto it = dicClips.find(audioType); it != dicClips.end()) return it->second.Get();
    Log::Error("Missing audio type :", EnumName(audioType));
    return nullptr;
}

}  // namespace lb
