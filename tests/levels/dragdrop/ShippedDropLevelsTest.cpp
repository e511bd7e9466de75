// The shipped drag-and-drop levels keep the family's promise to a new player: a piece that is not the
// answer never jumps home in silence, it answers with the wrong-answer feedback.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace lb {
namespace {

using nlohmann::json;

/// "file: object" of every plain item whose release is silent (Home or Stay, the class's default Home).
void SilentDecoys(const json& object, const std::string& where, std::vector<std::string>& out) {
    for (const json& component : object.value("components", json::array())) {
        if (component.value("class", "") != "DragAndDropBase") continue;
        const std::string after = component.value("afterRelease", "Home");
        if (after != "WrongThenHome" && after != "WrongInPlace")
            out.push_back(where + ": " + object.value("name", "?") + " (" + after + ")");
    }
    for (const json& child : object.value("children", json::array())) SilentDecoys(child, where, out);
}

TEST(ShippedDropLevelsTest, EveryPlainPieceAnswersAWrongDrop) {
    std::vector<std::string> silent;
    int levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(test::ContentDir() + "/levels")) {
        if (entry.path().extension() != ".json") continue;
        const json level = json::parse(test::ReadFile(entry.path()));
        for (const json& object : level.value("objects", json::array()))
            SilentDecoys(object, entry.path().filename().string(), silent);
        ++levels;
    }
    EXPECT_GT(levels, 10);
    EXPECT_TRUE(silent.empty()) << "pieces that go home without a word: " << json(silent).dump();
}

}  // namespace
}  // namespace lb
