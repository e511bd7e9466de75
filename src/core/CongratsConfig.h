// CongratsConfig: the localisation key of each level's congratulation on the result popup.
#pragma once

#include <string>
#include <vector>

#include "core/BaseData.h"
#include "core/GameMode.h"

namespace lb {

/// The empty record (the default) is level 0 with no key.
struct CongratConfigData {
    LB_RECORD(CongratConfigData)
    static void Reflect(FieldsOf<CongratConfigData>& f);

    int level = 0;
    /// Localisation key of the congratulation.
    std::string strContent;
};

class CongratsConfig : public BaseDataConfig {
public:
    LB_OBJECT(CongratsConfig, BaseDataConfig)
    static void Reflect(FieldsOf<CongratsConfig>& f);

    /// main.
    std::vector<CongratConfigData> congratConfigDatas;
    /// save.
    std::vector<CongratConfigData> saveCongratConfigDatas;
    /// erase.
    std::vector<CongratConfigData> eraseCongratConfigDatas;

    /// GetTip on the mode's list; the empty record, without a message, for a mode value outside main, save
    /// and erase.
    CongratConfigData GetCongratsOfLevelInMode(int level, GameMode mode) const;
    /// The first record of `level`, in list order; the empty record with "Tip level:<level>" logged when
    /// there is none.
    CongratConfigData GetTip(const std::vector<CongratConfigData>& configDatas, int level) const;
};

}  // namespace lb
