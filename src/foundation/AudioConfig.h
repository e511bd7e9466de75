// AudioConfig: the clip table, a configuration asset that maps each AudioType to its sound clip.
#pragma once

#include <map>
#include <vector>

#include "foundation/AudioType.h"
#include "platform/scene/Asset.h"

namespace lb {

class AudioClip;

/// One row of the clip table.
struct AudioData {
    LB_RECORD(AudioData)
    static void Reflect(FieldsOf<AudioData>& f);

    AudioType audioType = AudioType::NONE;
    Ref<AudioClip> audioClip;
};

/// A data asset: {"class": "AudioConfig", "audioDataSet": [{"audioType": "UI_WIN", "audioClip":
/// "asset:..."}]}.
class AudioConfig : public ScriptableAsset {
public:
    LB_OBJECT(AudioConfig, ScriptableAsset)
    static void Reflect(FieldsOf<AudioConfig>& f);

    /// The table as authored.
    std::vector<AudioData> audioDataSet;
    /// Built by InitDic.
    std::map<AudioType, Ref<AudioClip>> dicClips;

    /// Adds each row of audioDataSet to dicClips in order, unless its type is already there: the first row
    /// of a type wins.
    void InitDic();
    /// The clip of `audioType` (null for a row without one); when the type has no row, logs
    /// "Missing audio type :<name>" at error level and gives null.
    AudioClip* GetClip(AudioType audioType) const;
};

}  // namespace lb
