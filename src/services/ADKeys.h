// ADKeys: the placement names passed to the advert service.
#pragma once

namespace lb::ADKeys {

inline constexpr const char* BANNER_KEY = "BANNER_KEY";
/// Not used: interstitials are shown without a placement name.
inline constexpr const char* INTER_KEY = "INTER_KEY";
inline constexpr const char* VIDEO_REWARD = "VIDEO_REWARD";

}  // namespace lb::ADKeys
