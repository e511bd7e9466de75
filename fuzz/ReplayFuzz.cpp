// Fuzzes replay files: the reader, then up to 300 frames of playing what it read on an engine without a
// scene (targets by path are then missing; points, keys and checks still run).
#include "FuzzEngine.h"

#include <string>

#include "app/Replay.h"
#include "platform/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lb::Engine& engine = lb::FuzzEngine();
    std::string error;
    auto replay = lb::Replay::Parse(lb::FuzzText(data, size), "fuzz.replay", error);
    if (!replay) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    for (int frame = 0; frame < 300 && !replay->finished(); ++frame) {
        if (!replay->BeforeFrame(engine)) break;
        engine.Step(1.0f / 60.0f);
    }
    return 0;
}
