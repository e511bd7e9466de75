// Fuzzes the level bundle: the header, the index and every template in it. The first byte's lowest bit asks
// for a header whose sizes and checksum match the rest, so that the fuzzer also gets past the checksum.
#include "FuzzEngine.h"

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentBundle.h"
#include "platform/scene/TypeInfo.h"

namespace {
void PutU64(std::string& b, std::size_t at, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) b[at + std::size_t(i)] = char((v >> (8 * i)) & 0xFF);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lb::Engine& engine = lb::FuzzEngine();
    if (size == 0) return 0;
    const bool mend = data[0] & 1;
    std::string bytes = lb::FuzzText(data + 1, size - 1);
    if (mend && bytes.size() >= lb::ContentBundle::kHeaderSize) {
        const std::string_view body = std::string_view(bytes).substr(lb::ContentBundle::kHeaderSize);
        const std::uint64_t sum = lb::ContentBundle::Checksum(body);
        PutU64(bytes, 16, body.size());
        PutU64(bytes, 24, sum);
    }
    lb::ContentBundle bundle;
    std::string error;
    if (!bundle.OpenBytes(std::move(bytes), "data/levelBundle", error)) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    // Templates read from a bundle are kept by the asset database: a fresh one per input.
    lb::AssetDatabase assets(engine.options().contentDir, lb::TypeRegistry::Game());
    for (const std::string& name : bundle.Names()) {
        std::vector<std::string> errors;
        if (!bundle.LoadTemplate(name, assets, errors) && errors.empty()) __builtin_trap();
    }
    return 0;
}
