// Reading content at run time: the localisation table into its four maps, and one level read from a
// bundle of 40 templates (each read opens and checks the whole file).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/GameTypes.h"
#include "foundation/CSVLoader.h"
#include "foundation/CountryCode.h"
#include "platform/Engine.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentBundle.h"
#include "platform/log/Log.h"
#include "platform/scene/Asset.h"
#include "platform/scene/TypeInfo.h"

namespace {

void LocalisationTable(benchmark::State& state) {
    lb::RegisterGameTypes(lb::TypeRegistry::Game());
    lb::EngineOptions o;
    o.contentDir = LB_BENCH_CONTENT_DIR;
    lb::Engine engine(o);
    for (auto _ : state) {
        lb::CSVLoader loader;
        loader.LoadCSV();
        for (const auto& [code, name] : lb::EnumInfo<lb::CountryCode>::values)
            benchmark::DoNotOptimize(loader.GetDictionaryValues(std::string(name)));
    }
}
BENCHMARK(LocalisationTable)->Unit(benchmark::kMicrosecond);

/// A level-sized template: a root with 60 widget children.
std::string LevelText(int n) {
    std::string children;
    for (int i = 0; i < 60; ++i) {
        if (i) children += ",";
        children += R"({"name": "Item)" + std::to_string(i) +
                    R"(", "components": [{"class": "Transform", "localPosition": [1, 2, 0]}]})";
    }
    return R"({"objects": [{"name": "Level)" + std::to_string(n) +
           R"(", "components": [{"class": "LevelItem"}], "children": [)" + children + "]}]}";
}

void BundleReadOneLevel(benchmark::State& state) {
    lb::Log::SetEnabled(false);
    lb::RegisterGameTypes(lb::TypeRegistry::Game());
    const auto dir = std::filesystem::temp_directory_path() / "lightbulb-bench-bundle";
    std::filesystem::create_directories(dir);
    lb::ContentBundleWriter writer;
    std::string error;
    for (int n = 1; n <= 40; ++n) writer.Add("main-" + std::to_string(n), LevelText(n), error);
    const std::string path = (dir / "levelBundle").string();
    if (!writer.Write(path, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    lb::EngineOptions o;
    o.contentDir = LB_BENCH_CONTENT_DIR;
    lb::Engine engine(o);
    state.counters["file_kB"] = double(std::filesystem::file_size(path)) / 1024.0;
    int n = 0;
    for (auto _ : state) {
        // A fresh asset database each time, so the template is parsed, not found in memory.
        lb::AssetDatabase assets(LB_BENCH_CONTENT_DIR, lb::TypeRegistry::Game());
        lb::ContentBundle bundle;
        bundle.Open(path, error);
        std::vector<std::string> errors;
        benchmark::DoNotOptimize(bundle.LoadTemplate("main-" + std::to_string(n++ % 40 + 1), assets, errors));
        bundle.Close();
    }
    std::filesystem::remove_all(dir);
    lb::Log::SetEnabled(true);
}
BENCHMARK(BundleReadOneLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
