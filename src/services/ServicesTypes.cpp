// The advert and analytics content classes.
#include "services/ServicesTypes.h"

#include "platform/scene/TypeInfo.h"

namespace lb {

void RegisterServicesTypes(TypeRegistry& registry) { (void)registry; }

}  // namespace lb
