// AdType: the purpose of a rewarded-advert request.
#pragma once

#include <cstdint>

#include "platform/scene/Enum.h"

namespace lb {

// Numbers the purposes of a rewarded-advert request as 32-bit integers and pairs each number with
// its text name. The pairs in EnumInfo are written out by hand, so a value added to the
// enumeration needs its own entry there too.
enum class AdType : std::int32_t {
    None = 0,
    BRAINS_INGAME = 1,
    TIPS_INGAME = 2,
    SKIP_INGAME = 3,
    CONGRAT_75_BRAINS = 4,
    TIPS_SHOW_50_BRAINS = 5,
    FREE_ITEM_SHOP = 6,
};

template <>
struct EnumInfo<AdType> {
    static constexpr std::string_view name = "AdType";
    static constexpr std::pair<AdType, std::string_view> values[] = {
        {AdType::None, "None"},
        {AdType::BRAINS_INGAME, "BRAINS_INGAME"},
        {AdType::TIPS_INGAME, "TIPS_INGAME"},
        {AdType::SKIP_INGAME, "SKIP_INGAME"},
        {AdType::CONGRAT_75_BRAINS, "CONGRAT_75_BRAINS"},
        {AdType::TIPS_SHOW_50_BRAINS, "TIPS_SHOW_50_BRAINS"},
        {AdType::FREE_ITEM_SHOP, "FREE_ITEM_SHOP"}};
};

}  // namespace lb
