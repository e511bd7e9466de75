// Registration of the advert and analytics classes.
#pragma once

namespace lb {
class TypeRegistry;
void RegisterServicesTypes(TypeRegistry& registry);
}  // namespace lb
