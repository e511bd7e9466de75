// LevelBundleConfig: the names under which the level templates are stored in the level bundle.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/BaseData.h"
#include "core/GameMode.h"

namespace lb {

struct LevelBundleData {
    LB_RECORD(LevelBundleData)
    static void Reflect(FieldsOf<LevelBundleData>& f);

    int level = 0;
    /// The template's name inside the bundle file.
    std::string levelName;
};

/// Lists need not be sorted or dense: a lookup takes the first record of the wanted level.
class LevelBundleConfig : public BaseDataConfig {
public:
    LB_OBJECT(LevelBundleConfig, BaseDataConfig)
    static void Reflect(FieldsOf<LevelBundleConfig>& f);

    /// main levels.
    std::vector<LevelBundleData> configList;
    /// save levels.
    std::vector<LevelBundleData> sg_configList;
    /// erase levels.
    std::vector<LevelBundleData> erase_configList;

    /// The name from the mode's list; none, without a message, for a mode value outside main, save and erase.
    std::optional<std::string> GetLevelName(GameMode gameMode, int level) const;
    /// The first record of `level` in its list; none with "miss level:<level>" logged when there is none.
    std::optional<std::string> GetMainName(int level) const;
    std::optional<std::string> GetSgName(int level) const;
    std::optional<std::string> GetEraseName(int level) const;

private:
    static std::optional<std::string> Find(const std::vector<LevelBundleData>& list, int level);
};

}  // namespace lb
