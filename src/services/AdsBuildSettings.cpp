// The advert build settings, compiled in from the CMake cache.
#include "services/AdsBuildSettings.h"

namespace lb {

std::string_view AdsBuildSettings::AppKey() {
    return LB_ADS_APP_KEY;
}

}  // namespace lb
