// The input classes that content may name.
#include "input/InputTypes.h"

#include "input/InputHandler.h"
#include "input/InputManager.h"

namespace lb {

void RegisterInputTypes(TypeRegistry& registry) {
    registry.Add<InputHandler>();
    registry.Add<InputManager>();
}

}  // namespace lb
