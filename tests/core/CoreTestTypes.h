// The classes the core's tests read from content: the engine's, foundation's, input's and core's own.
#pragma once

#include "core/CoreTypes.h"
#include "foundation/FoundationTypes.h"
#include "input/InputTypes.h"
#include "platform/scene/EngineTypes.h"
#include "platform/scene/TypeInfo.h"

namespace lb::test {

inline const TypeRegistry& CoreTestTypes() {
    static const TypeRegistry registry = [] {
        TypeRegistry r;
        RegisterEngineTypes(r);
        RegisterFoundationTypes(r);
        RegisterInputTypes(r);
        RegisterCoreTypes(r);
        return r;
    }();
    return registry;
}

}  // namespace lb::test
