// Every replay in content/solutions is played by the real binary, headless, on a fresh data folder, from
// the level its name gives: "main-07.replay" starts main level 7, "main-07-wrong.replay" too. A replay
// states what it must end with by its own expect lines. The folder holds the answer to the first start's
// advert question, so that the level is played, not the question.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "app/DirectStart.h"
#include "platform/store/PrefStore.h"
#include "services/AdsConsent.h"
#include "support/TestSupport.h"

namespace lb {
namespace {

namespace fs = std::filesystem;

fs::path SolutionsDir() {
    return fs::path(test::ContentDir()) / "solutions";
}

std::vector<std::string> SolutionFiles() {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(SolutionsDir(), ec))
        if (entry.path().extension() == ".replay") files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

/// "main-07.replay" or "main-07-wrong.replay" → main:7, read as --start reads it.
std::optional<LevelChoice> ParseName(const std::string& file) {
    const std::string suffix = ".replay";
    if (!file.ends_with(suffix)) return std::nullopt;
    const std::string stem = file.substr(0, file.size() - suffix.size());
    const std::size_t dash = stem.find('-');
    if (dash == std::string::npos || stem.size() < dash + 3) return std::nullopt;
    const std::string digits = stem.substr(dash + 1, 2), rest = stem.substr(dash + 3);
    const bool twoDigits = std::isdigit(static_cast<unsigned char>(digits[0])) &&
                           std::isdigit(static_cast<unsigned char>(digits[1]));
    if (!twoDigits || (!rest.empty() && (rest[0] != '-' || rest.size() == 1))) return std::nullopt;
    return ParseLevelChoice(stem.substr(0, dash) + ":" + digits);
}

class SolutionReplay : public ::testing::TestWithParam<std::string> {};

TEST_P(SolutionReplay, PlaysToItsExpectedEndTheSameWithAndWithoutDrawing) {
    const std::string file = GetParam();
    const std::optional<LevelChoice> name = ParseName(file);
    ASSERT_TRUE(name) << file << ": a solution is named <mode>-<NN>[-what].replay";
    // A headless run draws only the frames it reads; drawn or not, a replay must end the same.
    nlohmann::json ends[2];
    for (int drawn = 0; drawn < 2; ++drawn) {
        test::TempDir data;
        PrefStore(data.str()).SetInt(AdsConsent::PREF_ADS_PERSONALISED, 0);
        const std::string command =
            std::string(LB_TEST_BINARY) + " --headless --size 540x960 --data-dir " + data.str() +
            " --start " + GameModeName(name->mode) + ":" + std::to_string(name->level) + " --replay " +
            (SolutionsDir() / file).string() + " --dump-state " + (data.path() / "state.json").string() +
            (drawn ? " --draw-every-frame" : "");
        const test::CommandResult r = test::RunCommand(command);
        ASSERT_EQ(r.code, 0) << (drawn ? "drawing every frame: " : "") << r.output;
        ends[drawn] = nlohmann::json::parse(test::ReadFile(data.path() / "state.json"));
    }
    EXPECT_EQ(ends[0], ends[1]);
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = fs::path(info.param).stem().string();
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Content, SolutionReplay, ::testing::ValuesIn(SolutionFiles()), TestName);

TEST(SolutionReplays, EveryShippedLevelHasOneThatWinsIt) {
    const nlohmann::json catalogue =
        nlohmann::json::parse(test::ReadFile(fs::path(test::ContentDir()) / "config/LevelConfig.json"));
    const std::pair<const char*, const char*> lists[] = {
        {"configList", "main"}, {"sg_configList", "save"}, {"erase_configList", "erase"}};
    std::set<std::string> files;
    for (const std::string& f : SolutionFiles()) files.insert(f);
    for (const auto& [list, mode] : lists) {
        for (const auto& record : catalogue.value(list, nlohmann::json::array())) {
            char expected[32];
            std::snprintf(expected, sizeof expected, "%s-%02d.replay", mode, record.value("level", 0));
            EXPECT_TRUE(files.count(expected)) << expected << " is missing from content/solutions";
            const std::string text = files.count(expected) ? test::ReadFile(SolutionsDir() / expected) : "";
            EXPECT_NE(text.find("expect won true"), std::string::npos) << expected << " never checks the win";
        }
    }
}

}  // namespace
}  // namespace lb
