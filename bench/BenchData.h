// BenchData: a preference store of a benchmark's own, never the player's, in which the advert question is
// answered (its popup would otherwise lie over every frame measured and take every touch).
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/store/PrefStore.h"
#include "services/AdsConsent.h"

namespace lb::bench {

class BenchData {
public:
    BenchData()
        : dir_(std::filesystem::temp_directory_path() / ("lightbulb-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_);
        PrefStore(dir_.string()).SetInt(AdsConsent::PREF_ADS_PERSONALISED, 0);
    }
    ~BenchData() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    BenchData(const BenchData&) = delete;
    BenchData& operator=(const BenchData&) = delete;

    std::string path() const { return dir_.string(); }

private:
    std::filesystem::path dir_;
};

}  // namespace lb::bench
