// Fuzzes the content reader: templates and data assets, with every class of the game and asset references
// into the shipped content folder.
#include "FuzzEngine.h"

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/content/AssetDatabase.h"
#include "platform/scene/Asset.h"
#include "platform/scene/TemplateIO.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lb::Engine& engine = lb::FuzzEngine();
    std::vector<std::string> errors;
    const auto asset =
        lb::ReadContentJson(lb::FuzzText(data, size), "levels/fuzz.json",
                            lb::ContentEnv{&engine.assets().types(), &engine.assets()}, errors);
    if (!asset && errors.empty()) __builtin_trap();  // a refusal always says why
    return 0;
}
