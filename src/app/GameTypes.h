// Every content class of the game, registered family by family.
#pragma once

namespace lb {
class TypeRegistry;
/// Fills the registry once; later calls do nothing.
void RegisterGameTypes(TypeRegistry& registry);
}  // namespace lb
