// Registers the rescue levels' classes for content.
#pragma once

namespace lb {

class TypeRegistry;

void RegisterRescueLevels(TypeRegistry& registry);

}  // namespace lb
