// Registration of the foundation's content classes.
#pragma once

namespace lb {
class TypeRegistry;
void RegisterFoundationTypes(TypeRegistry& registry);
}  // namespace lb
