// Registers the puzzle levels' classes for content.
#pragma once

namespace lb {

class TypeRegistry;

void RegisterPuzzleLevels(TypeRegistry& registry);

}  // namespace lb
