// The congratulation catalogue's lookups.
#include "core/CongratsConfig.h"

#include "platform/log/Log.h"
#include "platform/scene/FieldCodec.h"

namespace lb {

// Finds the congratulation record of a level and names the catalogue's fields for reflection.
// GetCongratsOfLevelInMode picks the list of the mode and GetTip walks it from the front. Records
// are returned as copies, so a caller cannot change the catalogue through one.
void CongratConfigData::Reflect(FieldsOf<CongratConfigData>& f) {
    f.Field("level", &CongratConfigData::level).Field("strContent", &CongratConfigData::strContent);
}

void CongratsConfig::Reflect(FieldsOf<CongratsConfig>& f) {
    f.Field("congratConfigDatas", &CongratsConfig::congratConfigDatas)
        .Field("saveCongratConfigDatas", &CongratsConfig::saveCongratConfigDatas)
        .Field("eraseCongratConfigDatas", &CongratsConfig::eraseCongratConfigDatas);
}

CongratConfigData CongratsConfig::GetCongratsOfLevelInMode(int level, GameMode mode) const {
    switch (mode) {
        case GameMode::main:
            return GetTip(congratConfigDatas, level);
        case GameMode::save:
            return GetTip(saveCongratConfigDatas, level);
        case GameMode::erase:
            return GetTip(eraseCongratConfigDatas, level);
    }
    return {};
}

CongratConfigData CongratsConfig::GetTip(const std::vector<CongratConfigData>& configDatas, int level) const {
    // The list needs no sorting; if two records have level 5, the later one is never reached.
    for (const CongratConfigData& record : configDatas)
        if (record.level == level) return record;
    // The congratulation lookup shares the tip lookup's message.
    Log::Error("Tip level:", level);
    return {};
}

}  // namespace lb
