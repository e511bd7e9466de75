// Registration of the engine's own content classes (transforms and, later, renderers and colliders).
#pragma once

namespace lb {
class TypeRegistry;
void RegisterEngineTypes(TypeRegistry& registry);
}  // namespace lb
