// The input classes that content may name.
#pragma once

namespace lb {
class TypeRegistry;
void RegisterInputTypes(TypeRegistry& registry);
}  // namespace lb
