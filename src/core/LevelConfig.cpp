// The level catalogue's lookups.
#include "core/LevelConfig.h"

#include "core/LevelItem.h"
#include "platform/log/Log.h"
#include "platform/scene/FieldCodec.h"

namespace lb {

// Finds the level template for a mode and level number. ListOf picks the list, Record finds the
// entry and TemplateOf takes the component from its object. HasLevel and GetLevelItem share these
// steps, so they agree on which levels exist; they differ in that GetLevelItem goes through Find,
// which logs a missing record. What comes back is the shared template itself, so a caller makes
// its own copy before changing it.
void LevelConfigData::Reflect(FieldsOf<LevelConfigData>& f) {
    f.Field("level", &LevelConfigData::level).Field("LevelItem", &LevelConfigData::LevelItem);
}

void LevelConfig::Reflect(FieldsOf<LevelConfig>& f) {
    f.Field("configList", &LevelConfig::configList)
        .Field("sg_configList", &LevelConfig::sg_configList)
        .Field("erase_configList", &LevelConfig::erase_configList);
}

const std::vector<LevelConfigData>* LevelConfig::ListOf(GameMode gameMode) const {
    switch (gameMode) {
        case GameMode::main:
            return &configList;
        case GameMode::save:
            return &sg_configList;
        case GameMode::erase:
            return &erase_configList;
    }
    return nullptr;
}

LevelItem* LevelConfig::GetLevelItem(GameMode gameMode, int level) const {
    const std::vector<LevelConfigData>* list = ListOf(gameMode);
    return list ? Find(*list, level) : nullptr;
}

bool LevelConfig::HasLevel(GameMode gameMode, int level) const {
    const std::vector<LevelConfigData>* list = ListOf(gameMode);
    const LevelConfigData* record = list ? Record(*list, level) : nullptr;
    // A record alone is not enough: one with an empty object, or an object without a LevelItem,
    // also gives false.
    return record && TemplateOf(*record);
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

// The result points into the list, so it is good only until that list is changed.
const LevelConfigData* LevelConfig::Record(const std::vector<LevelConfigData>& list, int level) {
    for (const LevelConfigData& record : list)
        if (record.level == level) return &record;
    return nullptr;
}

LevelItem* LevelConfig::TemplateOf(const LevelConfigData& record) {
    GameObject* root = record.LevelItem.Get();
    return root ? root->GetComponent<lb::LevelItem>() : nullptr;
}

LevelItem* LevelConfig::Find(const std::vector<LevelConfigData>& list, int level) {
    const LevelConfigData* record = Record(list, level);
    if (!record) {
        Log::Error("miss level:", level);
        return nullptr;
    }
    // May still be null here, and without a message: the log covers a missing record, not a record
    // that has no usable template.
    return TemplateOf(*record);
}

}  // namespace lb
