// The UI shell's content classes.
#pragma once

namespace lb {

class TypeRegistry;
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace lb
