// The tip catalogue's lookups.
#include "core/TipsConfig.h"

#include "platform/log/Log.h"
#include "platform/scene/FieldCodec.h"

namespace lb {

// Ties the tip records and the three per-mode lists to their content field names, and finds a
// level's tip by choosing the mode's list and scanning it from the front. A lookup returns a copy
// of the record, so changing its level, type or text leaves the catalogue as it was.
void TipConfigData::Reflect(FieldsOf<TipConfigData>& f) {
    f.Field("level", &TipConfigData::level)
        .Field("tipType", &TipConfigData::tipType)
        .Field("strTip", &TipConfigData::strTip)
        .Field("sprTip", &TipConfigData::sprTip);
}

void TipsConfig::Reflect(FieldsOf<TipsConfig>& f) {
    f.Field("tipsConfigList", &TipsConfig::tipsConfigList)
        .Field("saveTipsList", &TipsConfig::saveTipsList)
        .Field("eraseTipsList", &TipsConfig::eraseTipsList);
}

TipConfigData TipsConfig::GetTipOfLevelInMode(int level, GameMode mode) const {
    switch (mode) {
        case GameMode::main:
            return GetTip(tipsConfigList, level);
        case GameMode::save:
            return GetTip(saveTipsList, level);
        case GameMode::erase:
            return GetTip(eraseTipsList, level);
    }
    return {};
}

TipConfigData TipsConfig::GetTip(const std::vector<TipConfigData>& tipsList, int level) const {
    for (const TipConfigData& record : tipsList)
        if (record.level == level) return record;
    // Reached once no record has matched, which includes an empty list.
    Log::Error("Tip level:", level);
    return {};
}

}  // namespace lb
