// The level catalogue's lookups.
#include "core/LevelConfig.h"

#include "core/LevelItem.h"
#include "platform/log/Log.h"
#include "platform/scene/FieldCodec.h"

namespace lb {

void LevelConfigData::Reflect(FieldsOf<LevelConfigData>& f) {
    f.Field("level", &LevelConfigData::level).Field("LevelItem", &LevelConfigData::LevelItem);
}

void LevelConfig::Reflect(FieldsOf<LevelConfig>& f) {
    f.Field("configList", &LevelConfig::configList)
        .Field("sg_configList", &LevelConfig::sg_configList)
        .Field("erase_configList", &LevelConfig::erase_configList);
}

LevelItem* LevelConfig::GetLevelItem(GameMode gameMode, int level) const {
    switch (gameMode) {
        case GameMode::main:
            return GetMainLevelItem(level);
        case GameMode::save:
            return GetSGLevelItem(level);
        case GameMode::erase:
            return GetEraseLevelItem(level);
    }
    return nullptr;
}

LevelItem* LevelConfig::GetMainLevelItem(int level) const {
    return Find(configList, level);
}

LevelItem* LevelConfig::GetSGLevelItem(int level) const {
    return Find(sg_configList, level);
}

LevelItem* LevelConfig::GetEraseLevelItem(int level) const {
    return Find(erase_configList, level);
}

LevelItem* LevelConfig::Find(const std::vector<LevelConfigData>& list, int level) {
    for (const LevelConfigData& record : list) {
        if (record.level != level) continue;
        GameObject* root = record.LevelItem.Get();
        return root ? root->GetComponent<lb::LevelItem>() : nullptr;
    }
    Log::Error("miss level:", level);
    return nullptr;
}

}  // namespace lb
