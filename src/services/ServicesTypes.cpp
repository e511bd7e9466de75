// The advert and analytics content classes.
#include "services/ServicesTypes.h"

#include "platform/scene/TypeInfo.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/AnalyticsStartup.h"

namespace lb {

void RegisterServicesTypes(TypeRegistry& registry) {
    registry.Add<AnalyticsManager>();
    registry.Add<AnalyticsStartup>();
    registry.Add<AdsManager>();
}

}  // namespace lb
