// The level, bundle, tip and congratulation catalogues, read from content: first record wins, a missing
// level is logged, a mode value outside the three gives nothing silently, and erase levels are delivered.
#include <gtest/gtest.h>

#include "core/CongratsConfig.h"
#include "core/CoreTestTypes.h"
#include "core/LevelBundleConfig.h"
#include "core/LevelConfig.h"
#include "core/LevelIdentify.h"
#include "core/LevelItem.h"
#include "core/TipsConfig.h"
#include "platform/content/AssetDatabase.h"
#include "platform/scene/TypeInfo.h"
#include "support/TestSupport.h"

namespace lb {
namespace {

const TypeRegistry& Types() {
    return test::CoreTestTypes();
}

// Builds a template with a single object that carries a LevelItem. The object's name is the only
// thing that tells one template from another, and Of() reads it back. The name is pasted into the
// JSON unescaped, so it must hold no quotes or backslashes.
std::string LevelTemplate(const std::string& name) {
    return R"({"objects": [{"name": ")" + name + R"(", "components": [{"class": "LevelItem"}]}]})";
}

/// Level 2 of each list twice, (A then B), level 1 once; records out of order.
constexpr const char* kLevelConfig = R"({"class": "LevelConfig",
  "configList": [{"level": 2, "LevelItem": "asset:levels/A.json"}, {"level": 1, "LevelItem": "asset:levels/C.json"},
                 {"level": 2, "LevelItem": "asset:levels/B.json"}],
  "sg_configList": [{"level": 2, "LevelItem": "asset:levels/B.json"}, {"level": 2, "LevelItem": "asset:levels/A.json"}],
  "erase_configList": [{"level": 3, "LevelItem": "asset:levels/C.json"}, {"level": 2, "LevelItem": "asset:levels/A.json"},
                       {"level": 2, "LevelItem": "asset:levels/B.json"}]})";
// In the main and erase lists the spare is the second record, so a lookup that used the level as a
// position, or let the last match win, would return the spare. The save list starts with a level 1
// record, so taking the first record without comparing levels would give "save-01".
constexpr const char* kBundleConfig = R"({"class": "LevelBundleConfig",
  "configList": [{"level": 2, "levelName": "main-02"}, {"level": 2, "levelName": "main-02-spare"}],
  "sg_configList": [{"level": 1, "levelName": "save-01"}, {"level": 2, "levelName": "save-02"},
                    {"level": 2, "levelName": "save-02-spare"}],
  "erase_configList": [{"level": 2, "levelName": "erase-02"}, {"level": 2, "levelName": "erase-02-spare"}]})";
// The first level 2 record differs in kind between modes: text for main and erase, a picture for
// save. The later duplicates carry other text or none, so a last-match lookup would show up as
// "spare" or as an empty tip.
constexpr const char* kTips = R"({"class": "TipsConfig",
  "tipsConfigList": [{"level": 2, "tipType": "Text", "strTip": "tip_main_2"}, {"level": 2, "tipType": "Text", "strTip": "spare"}],
  "saveTipsList": [{"level": 2, "tipType": "Image", "sprTip": "asset:art/ui/icon_star.svg"}, {"level": 2, "tipType": "Text"}],
  "eraseTipsList": [{"level": 1}, {"level": 2, "tipType": "Text", "strTip": "tip_erase_2"}, {"level": 2}]})";
constexpr const char* kCongrats = R"({"class": "CongratsConfig",
  "congratConfigDatas": [{"level": 2, "strContent": "congrats_02"}, {"level": 2, "strContent": "spare"}],
  "saveCongratConfigDatas": [{"level": 2, "strContent": "congrats_07"}, {"level": 2, "strContent": "spare"}],
  "eraseCongratConfigDatas": [{"level": 2, "strContent": "congrats_11"}, {"level": 2, "strContent": "spare"}]})";

// Fixture that writes its own small content folder, starts an engine on it and loads the four
// catalogues through the asset database. The tests then query the loaded objects directly and
// compare both the answers and the captured log.
class CataloguesTest : public test::EngineTest {
protected:
    // Starts the engine itself through StartEngine, without calling the base SetUp, because the
    // content folder and the type registry have to be in the options. The files are written first,
    // so they exist by the time the catalogues are loaded.
    void SetUp() override {
        for (const char* name : {"A", "B", "C"})
            test::WriteFile(content_.path() / "levels" / (std::string(name) + ".json"), LevelTemplate(name));
        // copy_file does not create missing parent folders, so the target folder has to be made
        // first.
        std::filesystem::create_directories(content_.path() / "art/ui");
        std::filesystem::copy_file(test::ContentDir() + "/art/ui/icon_star.svg",
                                   content_.path() / "art/ui/icon_star.svg");
        test::WriteFile(content_.path() / "config/LevelConfig.json", kLevelConfig);
        test::WriteFile(content_.path() / "config/LevelBundleConfig.json", kBundleConfig);
        test::WriteFile(content_.path() / "config/TipsConfig.json", kTips);
        test::WriteFile(content_.path() / "config/CongratsConfig.json", kCongrats);
        EngineOptions o;
        o.types = &Types();
        o.contentDir = content_.str();
        StartEngine(o);
        // One list collects the messages of all four loads, so a single check covers them. The
        // streamed errors.front() is evaluated only when the check fails, which is when the list
        // has an entry.
        std::vector<std::string> errors;
        levels_ = engine().assets().Load<LevelConfig>("config/LevelConfig.json", &errors);
        names_ = engine().assets().Load<LevelBundleConfig>("config/LevelBundleConfig.json", &errors);
        tips_ = engine().assets().Load<TipsConfig>("config/TipsConfig.json", &errors);
        congrats_ = engine().assets().Load<CongratsConfig>("config/CongratsConfig.json", &errors);
        ASSERT_TRUE(errors.empty()) << errors.front();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // four pointers without checking them again.
        ASSERT_TRUE(levels_ && names_ && tips_ && congrats_);
    }
    /// The name of the template whose LevelItem this is; "none" for none.
    static std::string Of(const LevelItem* item) { return item ? item->gameObject()->name() : "none"; }

    test::TempDir content_;
    // These four are plain pointers to assets obtained from the engine's database. The fixture
    // does not delete them, and they are null until SetUp has loaded them.
    LevelConfig* levels_ = nullptr;
    LevelBundleConfig* names_ = nullptr;
    TipsConfig* tips_ = nullptr;
    CongratsConfig* congrats_ = nullptr;
};

TEST_F(CataloguesTest, TheFirstRecordOfALevelWinsInEveryListOfEveryCatalogue) {
    // The main list reads 2 to A, 1 to C, 2 to B: the search for level 2 ends at A, and level 1 is
    // found although it stands after a higher level.
    EXPECT_EQ(Of(levels_->GetLevelItem(GameMode::main, 2)), "A");
    EXPECT_EQ(Of(levels_->GetLevelItem(GameMode::main, 1)), "C");
    // The save list has the same two templates in the opposite order, so B here also proves that
    // the save list was searched and not the main one.
    EXPECT_EQ(Of(levels_->GetLevelItem(GameMode::save, 2)), "B");
    // The erase list begins with level 3, which must be passed over before the first level 2
    // record, A, is reached.
    EXPECT_EQ(Of(levels_->GetLevelItem(GameMode::erase, 2)), "A");

    EXPECT_EQ(names_->GetLevelName(GameMode::main, 2), "main-02");
    EXPECT_EQ(names_->GetLevelName(GameMode::save, 2), "save-02");
    EXPECT_EQ(names_->GetLevelName(GameMode::erase, 2), "erase-02");

    EXPECT_EQ(tips_->GetTipOfLevelInMode(2, GameMode::main).strTip, "tip_main_2");
    const TipConfigData picture = tips_->GetTipOfLevelInMode(2, GameMode::save);
    EXPECT_EQ(picture.tipType, TipType::Image);
    // Fatal, because the next line dereferences the sprite.
    ASSERT_TRUE(picture.sprTip);
    EXPECT_EQ(picture.sprTip->assetPath(), "art/ui/icon_star.svg");
    EXPECT_EQ(tips_->GetTipOfLevelInMode(2, GameMode::erase).strTip, "tip_erase_2");

    EXPECT_EQ(congrats_->GetCongratsOfLevelInMode(2, GameMode::main).strContent, "congrats_02");
    EXPECT_EQ(congrats_->GetCongratsOfLevelInMode(2, GameMode::save).strContent, "congrats_07");
    EXPECT_EQ(congrats_->GetCongratsOfLevelInMode(2, GameMode::erase).strContent, "congrats_11");
    EXPECT_TRUE(log_.Errors().empty()) << log_.Errors().front();
}

// Each catalogue is asked for a different absent number, 99 down to 96, so every log line can be
// traced to the call that produced it. Comparing the whole list also fixes the order and rules out
// extra errors.
TEST_F(CataloguesTest, AMissingLevelIsLoggedWithItsNumberInEveryMode) {
    for (GameMode mode : {GameMode::main, GameMode::save, GameMode::erase}) {
        // Cleared for each mode, since the comparison below expects exactly the four lines of one
        // pass.
        log_.Clear();
        EXPECT_FALSE(levels_->GetLevelItem(mode, 99));
        EXPECT_FALSE(names_->GetLevelName(mode, 98));
        const TipConfigData tip = tips_->GetTipOfLevelInMode(97, mode);
        // A miss returns a default record, so level 0 is how a caller recognises that nothing was
        // found.
        EXPECT_EQ(tip.level, 0);
        EXPECT_EQ(tip.tipType, TipType::None);
        EXPECT_TRUE(tip.strTip.empty());
        EXPECT_FALSE(tip.sprTip);
        const CongratConfigData congrat = congrats_->GetCongratsOfLevelInMode(96, mode);
        EXPECT_EQ(congrat.level, 0);
        EXPECT_TRUE(congrat.strContent.empty());
        // The tip and congratulation lookups are expected to log the same "Tip level:" prefix;
        // only the numbers 97 and 96 tell them apart here.
        EXPECT_EQ(log_.Errors(), (std::vector<std::string>{"miss level:99", "miss level:98", "Tip level:97",
                                                           "Tip level:96"}))
            << GameModeName(mode);
    }
}

TEST_F(CataloguesTest, AModeValueOutsideTheThreeGivesNothingAndLogsNothing) {
    // Level 2 is present in every list, so an empty answer can come only from the mode value and
    // not from a missing level.
    for (int value : {-1, 3, 42}) {
        const auto mode = static_cast<GameMode>(value);
        EXPECT_FALSE(levels_->GetLevelItem(mode, 2));
        EXPECT_FALSE(names_->GetLevelName(mode, 2));
        EXPECT_EQ(tips_->GetTipOfLevelInMode(2, mode).level, 0);
        EXPECT_TRUE(tips_->GetTipOfLevelInMode(2, mode).strTip.empty());
        EXPECT_EQ(congrats_->GetCongratsOfLevelInMode(2, mode).level, 0);
        EXPECT_TRUE(congrats_->GetCongratsOfLevelInMode(2, mode).strContent.empty());
    }
    // Checks lines of every log level, not just errors, so a warning or an information line would
    // fail too.
    EXPECT_TRUE(log_.lines().empty()) << log_.lines().front().second;
}

TEST_F(CataloguesTest, ARecordWithoutATemplateOrWithoutALevelItemGivesNone) {
    // Declared before the config that points to it, so it is destroyed after it. It has no
    // LevelItem component, which is the second case below.
    auto bare = std::make_unique<GameObject>("Bare");
    LevelConfig config;
    // Level 1 has no template at all; level 2 has one without a LevelItem. Both records match
    // their level, so the search succeeds and only the step from template to component yields
    // nothing.
    config.configList = {{1, nullptr}, {2, bare.get()}};
    EXPECT_FALSE(config.GetMainLevelItem(1));
    EXPECT_FALSE(config.GetMainLevelItem(2));
    EXPECT_TRUE(log_.lines().empty()) << "the level is listed, so no miss is logged";
}

}  // namespace
}  // namespace lb
