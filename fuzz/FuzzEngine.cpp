// The harnesses' engine.
#include "FuzzEngine.h"

#include "app/GameTypes.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/TypeInfo.h"

namespace lb {

Engine& FuzzEngine() {
    static Engine* engine = [] {
        Log::SetEchoToStderr(false);
        RegisterGameTypes(TypeRegistry::Game());
        EngineOptions options;
        options.contentDir = LB_CONTENT_DIR;
        options.audioDriver = "dummy";  // sound clips referenced by content open the silent device
        return new Engine(options);     // lives as long as the process
    }();
    return *engine;
}

}  // namespace lb
