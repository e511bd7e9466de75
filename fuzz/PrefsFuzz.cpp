// Fuzzes the preference file: what the store takes from it, the progress read from the store, and the file
// written back, which must read again as exactly what the store holds.
#include "FuzzEngine.h"

#include <unistd.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "core/DataGame.h"
#include "core/DataKey.h"
#include "platform/Engine.h"
#include "platform/store/Files.h"
#include "platform/store/PrefStore.h"

namespace {
namespace fs = std::filesystem;

/// A folder of this process for the written file (in memory where the system has such a folder).
const std::string& Folder() {
    static const std::string folder = [] {
        std::error_code ec;
        const fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        const fs::path dir = base / ("lightbulb-fuzz-prefs-" + std::to_string(::getpid()));
        fs::create_directories(dir, ec);
        return dir.string();
    }();
    return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lb::Engine& engine = lb::FuzzEngine();
    lb::PrefStore& prefs = engine.prefs();
    if (!prefs.ReadText(lb::FuzzText(data, size)).usable) return 0;

    lb::DataGame progress;
    progress.LoadData();
    if (progress.highestMainLevel < 0 || progress.highestSgLevel < 0 || progress.highestEraseLevel < 0)
        __builtin_trap();  // a negative highest level locks the grid
    const int skips = lb::PlayerPrefs::GetInt(lb::DataKey::AdAmountToSkip, 0);
    if (skips != 0 && skips != 1) __builtin_trap();

    // Written and read back, the file holds exactly the store (no value lost, no null for a float).
    lb::PrefStore written(Folder());
    written.ReadText(lb::FuzzText(data, size));
    static int writes = 0;
    written.SetInt("fuzz", ++writes);  // one change, so the store writes its file
    lb::PrefStore again(Folder());
    if (again.ToJson() != written.ToJson()) __builtin_trap();
    return 0;
}
