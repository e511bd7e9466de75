// Registers the erase levels' classes for content.
#pragma once

namespace lb {

class TypeRegistry;

void RegisterEraseLevels(TypeRegistry& registry);

}  // namespace lb
