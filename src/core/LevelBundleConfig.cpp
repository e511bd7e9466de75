// The bundle catalogue's lookups.
#include "core/LevelBundleConfig.h"

#include "platform/log/Log.h"
#include "platform/scene/FieldCodec.h"

namespace lb {

// Maps a mode and a level number to a template name: GetLevelName picks the mode's getter, and
// each getter passes its own list to Find, which searches and logs a miss. The name comes back as
// a copy, so it stays valid if the lists change later.
void LevelBundleData::Reflect(FieldsOf<LevelBundleData>& f) {
    f.Field("level", &LevelBundleData::level).Field("levelName", &LevelBundleData::levelName);
}

void LevelBundleConfig::Reflect(FieldsOf<LevelBundleConfig>& f) {
    f.Field("configList", &LevelBundleConfig::configList)
        .Field("sg_configList", &LevelBundleConfig::sg_configList)
        .Field("erase_configList", &LevelBundleConfig::erase_configList);
}

std::optional<std::string> LevelBundleConfig::GetLevelName(GameMode gameMode, int level) const {
    switch (gameMode) {
        case GameMode::main:
            return GetMainName(level);
        case GameMode::save:
            return GetSgName(level);
        case GameMode::erase:
            return GetEraseName(level);
    }
    // Reached only by a value cast from outside the enum; no list was searched, so nothing is
    // logged.
    return std::nullopt;
}

std::optional<std::string> LevelBundleConfig::GetMainName(int level) const {
    return Find(configList, level);
}

std::optional<std::string> LevelBundleConfig::GetSgName(int level) const {
    return Find(sg_configList, level);
}

std::optional<std::string> LevelBundleConfig::GetEraseName(int level) const {
    return Find(erase_configList, level);
}

std::optional<std::string> LevelBundleConfig::Find(const std::vector<LevelBundleData>& list, int level) {
    // With records for levels 3, 1, 3, asking for 3 stops at the first; asking for 2 logs "miss
    // level:2".
    for (const LevelBundleData& record : list)
        if (record.level == level) return record.levelName;
    Log::Error("miss level:", level);
    return std::nullopt;
}

}  // namespace lb
