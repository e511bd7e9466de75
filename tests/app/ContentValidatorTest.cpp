// Content validation and bundle packing: the lines for a small broken content folder, and the exit codes
// and files of `lightbulb --validate` and `--pack-bundle`.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>

#include "app/ContentValidator.h"
#include "app/GameTypes.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentBundle.h"
#include "platform/scene/TypeInfo.h"
#include "support/TestSupport.h"

namespace lb {
namespace {

// Checks content validation and bundle packing in two ways: the fixture's Validate runs
// ContentValidator inside the test process and compares the report's lists, while Lightbulb starts
// the built program and looks at its exit code and output. Level, WriteGoodContent and
// WriteBadContent supply the folders. The bad folder is the good one with files overwritten or
// added, so a change to either helper can alter the expected lines and counts. The error lists are
// compared whole, which makes the order of the lines part of the test.
std::string Level(const char* name, const char* mode, int level) {
    return std::string(R"({"objects": [{"name": ")") + name +
           R"(", "components": [{"class": "LevelItem"}, {"class": "LevelIdentify", "gameMode": ")" + mode +
           R"(", "level": )" + std::to_string(level) + "}]}]}";
}

/// A content folder that validates, with two levels and their catalogues.
void WriteGoodContent(const std::filesystem::path& dir) {
    test::WriteFile(dir / "startup.json", R"({"objects": [{"name": "Empty"}]})");
    test::WriteFile(dir / "levels/main-01.json", Level("Level1", "main", 1));
    test::WriteFile(dir / "levels/save-01.json", Level("Level1", "save", 1));
    // Present to be ignored: it must neither raise the file count nor turn up in the packed
    // bundle.
    test::WriteFile(dir / "levels/notes.txt", "not a template, not packed");
    // The key "hello" is the one that the tips and congratulations below refer to.
    test::WriteFile(dir / "localization.csv", "\"KEY\", \"EN\"\n\"hello\",\"Hello\"\n");
    // This catalogue names a template by its asset path and LevelBundleConfig by its bare name;
    // for each level the two have to lead to the same file.
    test::WriteFile(
        dir / "config/LevelConfig.json",
        R"({"class": "LevelConfig", "configList": [{"level": 1, "LevelItem": "asset:levels/main-01.json"}],
                        "sg_configList": [{"level": 1, "LevelItem": "asset:levels/save-01.json"}]})");
    test::WriteFile(dir / "config/LevelBundleConfig.json",
                    R"({"class": "LevelBundleConfig", "configList": [{"level": 1, "levelName": "main-01"}],
                        "sg_configList": [{"level": 1, "levelName": "save-01"}]})");
    test::WriteFile(
        dir / "config/TipsConfig.json",
        R"({"class": "TipsConfig", "tipsConfigList": [{"level": 1, "tipType": "Text", "strTip": "hello"}],
                        "saveTipsList": [{"level": 1, "tipType": "Text", "strTip": "hello"}]})");
    test::WriteFile(
        dir / "config/CongratsConfig.json",
        R"({"class": "CongratsConfig", "congratConfigDatas": [{"level": 1, "strContent": "hello"}],
                        "saveCongratConfigDatas": [{"level": 1, "strContent": "hello"}]})");
    // A replay is found by mode and two-digit level number, so save level 1 needs save-01.replay.
    test::WriteFile(dir / "solutions/main-01.replay", "wait 1\n");
    test::WriteFile(dir / "solutions/save-01.replay", "wait 1\n");
}

/// The good folder, broken in every way the validator knows.
void WriteBadContent(const std::filesystem::path& dir) {
    // The texts, the replays and the two level templates stay as the good folder has them.
    WriteGoodContent(dir);
    // "no_such" is missing from localization.csv and gives an error; "hello" is there and must
    // give none.
    test::WriteFile(dir / "startup.json", R"({"objects": [{"name": "Empty", "children": [
        {"name": "Title", "components": [{"class": "TextLocaliserUI", "key": "no_such"}]},
        {"name": "Greeting", "components": [{"class": "TextLocaliserUI", "key": "hello"}]}]}]})");
    // Four components give six error lines: one for the class name, two for LevelIdentify (the
    // value of "level" and the unknown "mode"), one for the object path, and two for the picture,
    // which is reported by its file and again by the field that uses it.
    test::WriteFile(dir / "levels/broken.json", R"({"objects": [{"name": "Broken", "components": [
        {"class": "LevelItm"},
        {"class": "LevelIdentify", "level": "two", "mode": "main"},
        {"class": "LevelItem", "identify": "Broken/Nowhere"},
        {"class": "SpriteRenderer", "sprite": "asset:art/missing.svg"}]}]})");
    // Level1Handle lacks two companion components, which gives two lines; a third follows because
    // no catalogue record lists this template.
    test::WriteFile(dir / "levels/handle.json", R"({"objects": [{"name": "Handle", "components": [
        {"class": "LevelItem"}, {"class": "Level1Handle"}]}]})");
    // A readable template without a LevelItem at its root; level 2 of LevelConfig points at it.
    test::WriteFile(dir / "levels/plain.json", R"({"objects": [{"name": "Plain"}]})");
    // A data asset lying among the templates.
    test::WriteFile(dir / "levels/settings.json", R"({"class": "TipsConfig"})");
    // Level 2 leads to the plain template, level 3 has no template, and the second record of level
    // 1 is merely a warning. The save list points at a template tagged main 1, which also leaves
    // save-01.json listed by nobody.
    test::WriteFile(dir / "config/LevelConfig.json", R"({"class": "LevelConfig",
        "configList": [{"level": 1, "LevelItem": "asset:levels/main-01.json"}, {"level": 2, "LevelItem": "asset:levels/plain.json"},
                       {"level": 3}, {"level": 1, "LevelItem": "asset:levels/main-01.json"}],
        "sg_configList": [{"level": 1, "LevelItem": "asset:levels/main-01.json"}]})");
    // "main-02" has no file, and the erase record fails twice: its template is tagged save 1, and
    // LevelConfig lists no erase level 4. The save list is absent, so save level 1 has no record.
    test::WriteFile(dir / "config/LevelBundleConfig.json", R"({"class": "LevelBundleConfig",
        "configList": [{"level": 1, "levelName": "main-01"}, {"level": 2, "levelName": "main-02"}],
        "erase_configList": [{"level": 4, "levelName": "save-01"}]})");
    // The bad tipType keeps the whole catalogue from being read, so the report has one line saying
    // that no level has a tip instead of one line for each level.
    test::WriteFile(dir / "config/TipsConfig.json", R"({"class": "TipsConfig",
        "saveTipsList": [{"level": 3, "tipType": "Text"}, {"level": 3, "tipType": "Picture"}]})");
    // The record of level 2 has a key without a text, yet it still counts as a congratulation;
    // main level 3 and save level 1 are the ones reported as having none.
    test::WriteFile(dir / "config/CongratsConfig.json", R"({"class": "CongratsConfig",
        "congratConfigDatas": [{"level": 1, "strContent": "hello"}, {"level": 2, "strContent": "congrats_gone"}]})");
}

class ContentValidatorTest : public ::testing::Test {
protected:
    // Runs before each test and fills the shared registry, so registering the same types again
    // must do no harm.
    void SetUp() override { RegisterGameTypes(TypeRegistry::Game()); }
    ContentReport Validate(const std::filesystem::path& dir) {
        EngineOptions o;
        o.contentDir = dir.string();
        // A new engine per call, so that nothing loaded from an earlier state of the folder is
        // reused. It is declared before the validator, which works on its assets.
        Engine engine(o);
        ContentValidator validator(engine.assets());
        return validator.Validate();
    }
    test::LogCapture log_;
    // The test framework builds a new fixture for each test, so no test sees the folder of
    // another.
    test::TempDir dir_;
};

TEST_F(ContentValidatorTest, GoodContentHasNoProblems) {
    WriteGoodContent(dir_.path());
    const ContentReport report = Validate(dir_.path());
    // The message after << is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(report.errors.empty()) << report.errors.front();
    EXPECT_TRUE(report.warnings.empty()) << report.warnings.front();
    // One start-up scene, two level templates and four catalogues; the CSV, the replays and
    // notes.txt are not in the count.
    EXPECT_EQ(report.files, 7);
    EXPECT_EQ(report.Summary("content"), "content: 7 files checked, 0 errors, 0 warnings");
}

TEST_F(ContentValidatorTest, EachProblemIsOneLineNamingFileObjectClassAndField) {
    WriteBadContent(dir_.path());
    const ContentReport report = Validate(dir_.path());
    // This line gives the full path of the picture, while the others are relative to the content
    // folder, so it has to be built from the temporary folder's name.
    const std::string missingSvg = (dir_.path() / "art/missing.svg").string();
    const std::vector<std::string> expected = {
        R"(levels/broken.json: object "Broken": unknown class "LevelItm")",
        R"(levels/broken.json: object "Broken", class "LevelIdentify", field "level": expected an integer, got "two")",
        R"(levels/broken.json: object "Broken", class "LevelIdentify": unknown field "mode")",
        R"(levels/broken.json: object "Broken", class "LevelItem", field "identify": no object at "Broken/Nowhere")",
        missingSvg + ": not a readable SVG picture",
        R"(levels/broken.json: object "Broken", class "SpriteRenderer", field "sprite": cannot load "asset:art/missing.svg")",
        "levels/settings.json: is a data asset, not a template",
        R"(config/TipsConfig.json: class "TipsConfig", field "saveTipsList[1].tipType": "Picture" is not a TipType (None, Text, Image))",
        R"(startup.json: object "Empty/Title", class "TextLocaliserUI", field "key": no text "no_such" in localization.csv)",
        R"(levels/handle.json: object "Handle", class "Level1Handle": needs a RectTransform on the same object)",
        R"(levels/handle.json: object "Handle", class "Level1Handle": needs a Collider2D on the same object)",
        R"(config/CongratsConfig.json: class "CongratsConfig", field "congratConfigDatas[1].strContent": no text "congrats_gone" in localization.csv)",
        R"(config/LevelBundleConfig.json: class "LevelBundleConfig", field "configList[1].levelName": "main-02" is not a template in levels/ (levels/main-02.json))",
        R"(config/LevelBundleConfig.json: class "LevelBundleConfig", field "erase_configList[0].levelName": template "levels/save-01.json" is tagged save 1 by its LevelIdentify, but the record is erase 4)",
        R"(config/LevelConfig.json: class "LevelConfig", field "configList[1].LevelItem": template "levels/plain.json" has no LevelItem at its root "Plain")",
        R"(config/LevelConfig.json: class "LevelConfig", field "configList[2].LevelItem": level 3 has no template)",
        R"(config/LevelConfig.json: class "LevelConfig", field "sg_configList[0].LevelItem": template "levels/main-01.json" is tagged main 1 by its LevelIdentify, but the record is save 1)",
        // The catalogues against one another.
        "config/: no TipsConfig was read, so no level has a tip",
        R"(config/LevelConfig.json: class "LevelConfig", field "configList[1].LevelItem": main level 2 is levels/plain.json here but "main-02" in config/LevelBundleConfig.json)",
        R"(config/LevelConfig.json: class "LevelConfig", field "configList[1]": main level 2 has no winning replay solutions/main-02.replay)",
        R"(config/LevelConfig.json: class "LevelConfig", field "configList[2]": main level 3 has no record in config/LevelBundleConfig.json)",
        R"(config/LevelConfig.json: class "LevelConfig", field "configList[2]": main level 3 has no congratulation in config/CongratsConfig.json)",
        R"(config/LevelConfig.json: class "LevelConfig", field "configList[2]": main level 3 has no winning replay solutions/main-03.replay)",
        R"(config/LevelConfig.json: class "LevelConfig", field "sg_configList[0]": save level 1 has no record in config/LevelBundleConfig.json)",
        R"(config/LevelConfig.json: class "LevelConfig", field "sg_configList[0]": save level 1 has no congratulation in config/CongratsConfig.json)",
        R"(config/LevelBundleConfig.json: class "LevelBundleConfig", field "erase_configList[0].level": erase level 4 is not listed in config/LevelConfig.json)",
        "levels/handle.json: a template that config/LevelConfig.json does not list",
        "levels/save-01.json: a template that config/LevelConfig.json does not list",
    };
    // The order counts: problems met while reading files come first, then references that lead
    // nowhere, then the comparison of the catalogues.
    EXPECT_EQ(report.errors, expected);
    EXPECT_EQ(
        report.warnings,
        (std::vector<std::string>{
            R"(config/LevelConfig.json: class "LevelConfig", field "configList[3].level": level 1 is listed again; configList[0] is the record used)"}));
    EXPECT_FALSE(report.ok());
}

TEST_F(ContentValidatorTest, EachLevelIsCheckedAcrossTheCataloguesAndTheFolder) {
    const auto path = dir_.path();
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>)";
    // Each case is one edit to a good folder and the complete report it must cause. The edits
    // capture path and svg by reference, so they have to run inside this test.
    struct Case {
        const char* what;
        std::function<void()> edit;
        std::vector<std::string> errors;
        std::vector<std::string> warnings = {};
    };
    const Case cases[] = {
        {"a level without a bundle name",
         [&] {
             // Only the main list is left out, so save level 1 must stay without an error.
             test::WriteFile(path / "config/LevelBundleConfig.json", R"({"class": "LevelBundleConfig",
             "sg_configList": [{"level": 1, "levelName": "save-01"}]})");
         },
         {R"(config/LevelConfig.json: class "LevelConfig", field "configList[0]": main level 1 has no record in config/LevelBundleConfig.json)"}},
        {"a bundle name of another template",
         [&] {
             // The extra template carries the same main 1 tag as the original, so the tag check
             // passes and what remains is the disagreement between the two catalogues and the
             // unlisted file.
             test::WriteFile(path / "levels/main-01b.json", Level("Level1", "main", 1));
             test::WriteFile(path / "config/LevelBundleConfig.json", R"({"class": "LevelBundleConfig",
                 "configList": [{"level": 1, "levelName": "main-01b"}], "sg_configList": [{"level": 1, "levelName": "save-01"}]})");
         },
         {R"(config/LevelConfig.json: class "LevelConfig", field "configList[0].LevelItem": main level 1 is levels/main-01.json here but "main-01b" in config/LevelBundleConfig.json)",
          "levels/main-01b.json: a template that config/LevelConfig.json does not list"}},
        {"a level without a tip, and a tip of a level not listed",
         [&] {
             // Covers both directions: a tip for level 5, which LevelConfig lacks, and a save
             // level with no tip because saveTipsList is gone.
             test::WriteFile(path / "config/TipsConfig.json", R"({"class": "TipsConfig",
             "tipsConfigList": [{"level": 1, "tipType": "Text", "strTip": "hello"}, {"level": 5, "tipType": "Text", "strTip": "hello"}]})");
         },
         {R"(config/TipsConfig.json: class "TipsConfig", field "tipsConfigList[1].level": main level 5 is not listed in config/LevelConfig.json)",
          R"(config/LevelConfig.json: class "LevelConfig", field "sg_configList[0]": save level 1 has no tip in config/TipsConfig.json)"}},
        {"a level without a congratulation, and one of a level the mode has not",
         [&] {
             // Congratulations are measured against the mode's level count, not against
             // LevelConfig: with maxMainLevel 3 the record for level 3 is accepted although no
             // template is listed for it, and the one for level 4 is an error.
             test::WriteFile(path / "startup.json", R"({"objects": [{"name": "Progress", "components": [
                 {"class": "DataGame", "maxMainLevel": 3}]}]})");
             test::WriteFile(path / "config/CongratsConfig.json", R"({"class": "CongratsConfig",
                 "congratConfigDatas": [{"level": 1, "strContent": "hello"}, {"level": 3, "strContent": "hello"},
                                        {"level": 4, "strContent": "hello"}]})");
         },
         {R"(config/CongratsConfig.json: class "CongratsConfig", field "congratConfigDatas[2].level": main level 4 is not a level of the mode (the DataGame of startup.json))",
          R"(config/LevelConfig.json: class "LevelConfig", field "sg_configList[0]": save level 1 has no congratulation in config/CongratsConfig.json)"}},
        {"a level without its winning replay",
         [&] { std::filesystem::remove(path / "solutions/save-01.replay"); },
         {R"(config/LevelConfig.json: class "LevelConfig", field "sg_configList[0]": save level 1 has no winning replay solutions/save-01.replay)"}},
        {"a template nobody lists",
         [&] { test::WriteFile(path / "levels/main-02.json", Level("Level2", "main", 2)); },
         {"levels/main-02.json: a template that config/LevelConfig.json does not list"}},
        {"no tips at all",
         [&] { std::filesystem::remove(path / "config/TipsConfig.json"); },
         {"config/: no TipsConfig was read, so no level has a tip"}},
        {"a picture nothing shows",
         [&] {
             // Two equal pictures, of which the template below uses moon.svg; the other must give
             // a warning and no error.
             test::WriteFile(path / "art/levels/main-01/moon.svg", svg);
             test::WriteFile(path / "art/levels/main-01/spare.svg", svg);
             test::WriteFile(path / "levels/main-01.json", R"({"objects": [{"name": "Level1", "components": [
                 {"class": "LevelItem"}, {"class": "LevelIdentify", "gameMode": "main", "level": 1},
                 {"class": "SpriteRenderer", "sprite": "asset:art/levels/main-01/moon.svg"}]}]})");
         },
         {},
         {"art/levels/main-01/spare.svg: nothing refers to it (no template, start-up scene or catalogue)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is emptied and refilled before the edit, or files added by an earlier case,
        // such as main-01b.json, would add lines to this report.
        std::filesystem::remove_all(path);
        WriteGoodContent(path);
        c.edit();
        const ContentReport report = Validate(path);
        // Both lists are compared in full, so an additional line fails the case just as a missing
        // one does.
        EXPECT_EQ(report.errors, c.errors);
        EXPECT_EQ(report.warnings, c.warnings);
    }
}

// Runs the built program as a separate process, so an abort shows up as an exit code here and does
// not end the test run.
test::CommandResult Lightbulb(const std::string& args) {
    return test::RunCommand(std::string(LB_TEST_BINARY) + " " + args);
}

TEST_F(ContentValidatorTest, TheBinaryValidatesAFolderOrItsOwnContentAndExitsByTheResult) {
    WriteBadContent(dir_.path());
    test::CommandResult r = Lightbulb("--validate " + dir_.str());
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find(R"(levels/broken.json: object "Broken": unknown class "LevelItm")"),
              std::string::npos)
        << r.output;
    // Warnings are printed with a prefix of their own.
    EXPECT_NE(r.output.find("warning: config/LevelConfig.json"), std::string::npos) << r.output;
    // Eleven files are the seven of the good folder plus broken, handle, plain and settings. The
    // 28 errors match the list in the test of the single lines, so the two have to change
    // together.
    EXPECT_NE(r.output.find(dir_.str() + ": 11 files checked, 28 errors, 1 warning"), std::string::npos)
        << r.output;

    // Without a folder: the game's own content, which must be clean. An option after the flag is no folder.
    for (const char* args : {"--validate", "--validate --headless", "--headless --validate"}) {
        r = Lightbulb(args);
        EXPECT_EQ(r.code, 0) << args << "\n" << r.output;
        EXPECT_NE(r.output.find("content: "), std::string::npos) << r.output;
        // The text searched for leaves out the number of files and says nothing about warnings, so
        // the game's content can grow without a change here.
        EXPECT_NE(r.output.find(" checked, 0 errors"), std::string::npos) << r.output;
    }
    // The two folders would give different exit codes, 1 for the bad one and 0 for the game's own,
    // so the code tells which was checked.
    r = Lightbulb("--validate " + dir_.str() + " --content-dir " + test::ContentDir());
    EXPECT_EQ(r.code, 1) << "the folder given to --validate is the one checked";
}

TEST_F(ContentValidatorTest, ANumberTooLargeToReadIsAnErrorLineEverywhereContentIsRead) {
    WriteGoodContent(dir_.path());
    const std::string level = R"({"objects": [{"name": "Level1", "components": [{"class": "LevelItem"},
        {"class": "LevelIdentify", "gameMode": "main", "level": 1e400}]}]})";
    test::WriteFile(dir_.path() / "levels/main-01.json", level);
    test::WriteFile(dir_.path() / "overlay/startup.json",
                    R"({"objects": [{"name": "Big", "layer": 1e400}]})");
    const std::string line = "not valid JSON: at line 2, column";
    // The same kind of mistake is met by validating, by packing and by a normal start with an
    // overlay. The expected texts stop before the column number.
    const std::pair<std::string, std::string> runs[] = {
        {"--validate " + dir_.str(), "levels/main-01.json: " + line},
        {"--pack-bundle " + dir_.str() + "/out --content-dir " + dir_.str(), "levels/main-01.json: " + line},
        {"--headless --overlay-dir " + dir_.str() + "/overlay --content-dir " + dir_.str(),
         "startup.json: not valid JSON: at line 1, column"},
    };
    for (const auto& [args, error] : runs) {
        const test::CommandResult r = Lightbulb(args);
        EXPECT_EQ(r.code, 1) << args << "\n" << r.output;  // once 134: the reader aborted
        EXPECT_NE(r.output.find(error), std::string::npos) << args << "\n" << r.output;
    }
}

TEST_F(ContentValidatorTest, PackingWritesEveryLevelTemplateOrNothingAtAll) {
    const auto good = dir_.path() / "good";
    const auto bad = dir_.path() / "bad";
    WriteGoodContent(good);
    WriteBadContent(bad);
    // The test does not create the data folder, so packing has to make it.
    const std::string out = (dir_.path() / "data/levelBundle").string();

    test::CommandResult r = Lightbulb("--pack-bundle " + out + " --content-dir " + good.string());
    ASSERT_EQ(r.code, 0) << r.output;
    ContentBundle bundle;
    std::string error;
    ASSERT_TRUE(bundle.Open(out, error)) << error;
    // Names are the template file names without their extension, and notes.txt is not among them.
    EXPECT_EQ(bundle.Names(), (std::vector<std::string>{"main-01", "save-01"}));
    // The bundle must give back the template text unchanged.
    EXPECT_EQ(bundle.Text("save-01"), Level("Level1", "save", 1));
    bundle.Close();
    // Kept to compare with the file after the failed run below.
    const std::string packed = test::ReadFile(out);

    // The same output path again, now with content that has errors: the program must fail without
    // touching the bundle already there.
    r = Lightbulb("--pack-bundle " + out + " --content-dir " + bad.string());
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("unknown class \"LevelItm\""), std::string::npos) << r.output;
    EXPECT_EQ(test::ReadFile(out), packed) << "the old bundle is kept";

    // The other half of the rule: where no bundle existed before, a failed run must not leave a
    // partial one.
    const std::string fresh = (dir_.path() / "other/levelBundle").string();
    r = Lightbulb("--pack-bundle " + fresh + " --content-dir " + bad.string());
    EXPECT_EQ(r.code, 1);
    EXPECT_FALSE(std::filesystem::exists(fresh)) << "no file is left behind";
}

}  // namespace
}  // namespace lb
