// TipsConfig: the tip of each level, a localisation key of a text or a picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/BaseData.h"
#include "core/GameMode.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Enum.h"

namespace lb {

enum class TipType : std::int32_t {
    None = 0,
    Text = 1,
    Image = 2,
};

template <>
struct EnumInfo<TipType> {
    static constexpr std::string_view name = "TipType";
    static constexpr std::pair<TipType, std::string_view> values[] = {
        {TipType::None, "None"}, {TipType::Text, "Text"}, {TipType::Image, "Image"}};
};

/// The empty record (the default) is level 0, type None, no text, no picture.
struct TipConfigData {
    LB_RECORD(TipConfigData)
    static void Reflect(FieldsOf<TipConfigData>& f);

    int level = 0;
    TipType tipType = TipType::None;
    /// Localisation key of the tip text, for Text.
    std::string strTip;
    /// The tip picture, for Image.
    Ref<Sprite> sprTip;
};

class TipsConfig : public BaseDataConfig {
public:
    LB_OBJECT(TipsConfig, BaseDataConfig)
    static void Reflect(FieldsOf<TipsConfig>& f);

    /// main tips.
    std::vector<TipConfigData> tipsConfigList;
    /// save tips.
    std::vector<TipConfigData> saveTipsList;
    /// erase tips.
    std::vector<TipConfigData> eraseTipsList;

    /// GetTip on the mode's list; the empty record, without a message, for a mode value outside main, save
    /// and erase.
    TipConfigData GetTipOfLevelInMode(int level, GameMode mode) const;
    /// The first record of `level`, in list order; the empty record with "Tip level:<level>" logged when
    /// there is none.
    TipConfigData GetTip(const std::vector<TipConfigData>& tipsList, int level) const;
};

}  // namespace lb
