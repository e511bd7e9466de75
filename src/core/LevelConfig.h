// LevelConfig: the level catalogue, (mode, level) to the level's template.
#pragma once

#include <vector>

#include "core/BaseData.h"
#include "core/GameMode.h"

namespace lb {

class LevelItem;

struct LevelConfigData {
    LB_RECORD(LevelConfigData)
    static void Reflect(FieldsOf<LevelConfigData>& f);

    /// Counted from 1.
    int level = 0;
    /// The template's root object; its LevelItem is what the catalogue gives.
    Ref<GameObject> LevelItem;
};

/// Lists need not be sorted or dense: a lookup takes the first record of the wanted level.
class LevelConfig : public BaseDataConfig {
public:
    LB_OBJECT(LevelConfig, BaseDataConfig)
    static void Reflect(FieldsOf<LevelConfig>& f);

    /// main levels.
    std::vector<LevelConfigData> configList;
    /// save levels.
    std::vector<LevelConfigData> sg_configList;
    /// erase levels.
    std::vector<LevelConfigData> erase_configList;

    /// The template's LevelItem for the mode's list; none, without a message, for a mode value outside
    /// main, save and erase.
    LevelItem* GetLevelItem(GameMode gameMode, int level) const;
    /// Whether GetLevelItem would give a template: a record of `level` in the mode's list whose object has a
    /// LevelItem. Logs nothing (the level grid asks for every level it shows).
    bool HasLevel(GameMode gameMode, int level) const;
    /// The first record of `level` in its list; none with "miss level:<level>" logged when there is none.
    LevelItem* GetMainLevelItem(int level) const;
    LevelItem* GetSGLevelItem(int level) const;
    LevelItem* GetEraseLevelItem(int level) const;

private:
    /// The mode's list; none for a mode value outside the three.
    const std::vector<LevelConfigData>* ListOf(GameMode gameMode) const;
    /// The first record of `level`; none when the list has none.
    static const LevelConfigData* Record(const std::vector<LevelConfigData>& list, int level);
    /// The LevelItem of a record's object; none without one.
    static LevelItem* TemplateOf(const LevelConfigData& record);
    /// The template of the first record of `level`; "miss level:<level>" logged when there is no record.
    static LevelItem* Find(const std::vector<LevelConfigData>& list, int level);
};

}  // namespace lb
