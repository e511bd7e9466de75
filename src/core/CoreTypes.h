// Registration of the game core's content classes.
#pragma once

namespace lb {
class TypeRegistry;
void RegisterCoreTypes(TypeRegistry& registry);
}  // namespace lb
