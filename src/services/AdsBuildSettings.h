// AdsBuildSettings: the advert settings fixed when the game is built (CMake cache variables).
#pragma once

#include <string_view>

namespace lb {

struct AdsBuildSettings {
    /// The application key that identifies the game to the ad-mediation service: 8 lower-case hexadecimal
    /// digits, from the build setting LB_ADS_APP_KEY (checked when the build is configured).
    static std::string_view AppKey();
};

}  // namespace lb
