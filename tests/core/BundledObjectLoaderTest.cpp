// The bundle loader through the frame loop: a read takes three frames, the next level is read ahead and
// used at once when it is requested, and failed or mislabelled reads never reach the caller.
#include <gtest/gtest.h>

#include "core/BundledObjectLoader.h"
#include "core/CoreTestTypes.h"
#include "core/DataGame.h"
#include "core/DataManager.h"
#include "core/LevelBundleConfig.h"
#include "core/LevelIdentify.h"
#include "core/LevelItem.h"
#include "platform/content/ContentBundle.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeInfo.h"
#include "platform/time/TaskScheduler.h"
#include "support/TestSupport.h"

namespace lb {
namespace {

// Steps the loader frame by frame against a small bundle written to a temporary folder. The
// fixture puts a catalogue of level names and the player's progress into a DataManager, then
// creates the loader. The tests call LoadLevel, step, and look at isLoadDone, at itemRequire for
// the requested template and at itemCache for the one read ahead. Reads are followed in the log,
// where a read writes "ILoad:" and the name when it starts and "done ILoad:" and the name when it
// closes.
const TypeRegistry& Types() {
    return test::CoreTestTypes();
}

/// A level template tagged (mode, level) by its LevelIdentify.
std::string Level(const std::string& name, const char* mode, int level) {
    // The object's name and its tag are set apart, so a template can be made whose tag contradicts
    // the catalogue, as "mislabelled-05" is, tagged save 5.
    return R"({"objects": [{"name": ")" + name + R"(", "components": [{"class": "LevelItem"},
        {"class": "LevelIdentify", "gameMode": ")" +
           mode + R"(", "level": )" + std::to_string(level) + "}]}]}";
}

class BundledObjectLoaderTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineOptions o;
        o.types = &Types();
        o.packagedDir = packaged_.str();
        StartEngine(o);
        ContentBundleWriter bundle;
        std::string error;
        for (int n = 3; n <= 6; ++n) {
            const std::string name = "main-0" + std::to_string(n);
            ASSERT_TRUE(bundle.Add(name, Level(name, "main", n), error));
        }
        ASSERT_TRUE(bundle.Add("mislabelled-05", Level("mislabelled-05", "save", 5), error));
        ASSERT_TRUE(bundle.Add("erase-01", Level("erase-01", "erase", 1), error));
        ASSERT_TRUE(bundle.Add("settings", R"({"class": "LevelBundleConfig"})", error));
        ASSERT_TRUE(bundle.Write((packaged_.path() / "levelBundle").string(), error)) << error;

        // Level n sits at index n - 3, so tests that swap a name use index 2 for level 5 and 3 for
        // level 6. Levels 1 and 2 have no record.
        for (int n = 3; n <= 6; ++n) names_.configList.push_back({n, "main-0" + std::to_string(n)});
        names_.erase_configList = {{1, "erase-01"}};
        GameObject* holder = engine().scene().CreateGameObject("DataManager");
        // Kept inactive until both lists are filled, so that the manager first becomes active with
        // its data in place.
        holder->SetActive(false);
        auto* manager = holder->AddComponent<DataManager>();
        game_ = engine().scene().CreateGameObject("DataGame", holder)->AddComponent<DataGame>();
        game_->maxMainLevel = 6;
        manager->dataList.emplace_back(game_);
        // The list refers to the fixture's own names_, so a name changed by a test after SetUp is
        // the one the loader reads.
        manager->dataConfigList.emplace_back(&names_);
        holder->SetActive(true);
        loader_ =
            engine().scene().CreateGameObject("BundledObjectLoader")->AddComponent<BundledObjectLoader>();
    }
    /// "main 4" from the template's LevelIdentify; "none" without a template.
    static std::string Tag(const Ref<LevelItem>& item) {
        if (!item) return "none";
        auto* id = item->GetComponent<LevelIdentify>();
        return id ? GameModeName(id->gameMode) + " " + std::to_string(id->level) : "untagged";
    }
    /// Requests a level and lets its read and the read-ahead after it finish.
    void LoadAndReadAhead(GameMode mode, int level) {
        loader_->LoadLevel(mode, level);
        // Three frames for the requested level and three for the read-ahead.
        Steps(6);
    }
    // "ILoad:x" is also found inside "done ILoad:x", so a finished read counts twice and the done
    // lines are taken off: 2 - 1 = 1. An unfinished read gives 1 - 0 = 1.
    int Reads(const std::string& name) const {
        return log_.Count("ILoad:" + name) - log_.Count("done ILoad:" + name);
    }

    test::TempDir packaged_;
    LevelBundleConfig names_;
    DataGame* game_ = nullptr;
    BundledObjectLoader* loader_ = nullptr;
};

TEST_F(BundledObjectLoaderTest, ARequestedLevelIsReadInThreeFramesThenTheNextIsReadAhead) {
    loader_->LoadLevel(GameMode::main, 4);
    EXPECT_FALSE(loader_->isLoadDone);
    Steps(2);
    EXPECT_FALSE(loader_->isLoadDone) << "open, then the template; the close comes in the third frame";
    Step();
    ASSERT_TRUE(loader_->isLoadDone);
    EXPECT_EQ(Tag(loader_->itemRequire), "main 4");
    EXPECT_TRUE(log_.Has("done ILoad:main-04"));
    EXPECT_EQ(Reads("main-05"), 1) << "the read-ahead starts as soon as the requested read is done";
    EXPECT_EQ(Tag(loader_->itemCache), "none");
    Steps(3);
    EXPECT_EQ(Tag(loader_->itemCache), "main 5");
    EXPECT_EQ(Tag(loader_->itemRequire), "main 4") << "the read-ahead leaves the requested level alone";
}

TEST_F(BundledObjectLoaderTest, ALevelReadAheadIsUsedAtOnceAndTheOneAfterItIsReadAhead) {
    LoadAndReadAhead(GameMode::main, 4);
    loader_->LoadLevel(GameMode::main, 5);
    EXPECT_TRUE(loader_->isLoadDone) << "no read for a level in the cache";
    // Holds only until the read-ahead of level 6 finishes and replaces the cache; the requested
    // item then stays at level 5.
    EXPECT_EQ(loader_->itemRequire, loader_->itemCache);
    EXPECT_EQ(Tag(loader_->itemRequire), "main 5");
    EXPECT_EQ(Reads("main-05"), 1) << "level 5 was read once, ahead";
    EXPECT_EQ(Reads("main-06"), 1);
    Steps(3);
    EXPECT_EQ(Tag(loader_->itemCache), "main 6");
    EXPECT_EQ(Tag(loader_->itemRequire), "main 5") << "a template read from the bundle stays after its close";
}

TEST_F(BundledObjectLoaderTest, ARequestDuringTheReadAheadOfTheSameLevelAbandonsItAndReadsAgain) {
    loader_->LoadLevel(GameMode::main, 4);
    // Three frames finish level 4, and the fourth is the first of the read-ahead, so level 5 is
    // under way but not yet in the cache.
    Steps(4);  // the read-ahead of level 5 has opened the bundle
    loader_->LoadLevel(GameMode::main, 5);
    EXPECT_FALSE(loader_->isLoadDone);
    EXPECT_EQ(Reads("main-05"), 2);
    Steps(3);
    ASSERT_TRUE(loader_->isLoadDone);
    EXPECT_EQ(Tag(loader_->itemRequire), "main 5");
    EXPECT_EQ(log_.Count("done ILoad:main-05"), 1) << "the abandoned read never finished";
}

TEST_F(BundledObjectLoaderTest, TheLastLevelOfAModeIsNotFollowedByARead) {
    loader_->LoadLevel(GameMode::main, 6);
    Steps(3);
    ASSERT_TRUE(loader_->isLoadDone);
    EXPECT_EQ(Tag(loader_->itemRequire), "main 6");
    Steps(5);
    // Level 6 equals maxMainLevel, so no level 7 is looked up: neither a read nor a "miss level:7"
    // appears.
    EXPECT_EQ(log_.Count("ILoad:"), 2) << "\"ILoad:main-06\" and \"done ILoad:main-06\" only";
    EXPECT_FALSE(log_.Has("miss level:7"));
    EXPECT_EQ(engine().tasks().Count(), 0u);
}

TEST_F(BundledObjectLoaderTest, ACachedTemplateTaggedWithAnotherLevelIsNotUsed) {
    names_.configList[2].levelName = "mislabelled-05";  // level 5's record names a template tagged save 5
    LoadAndReadAhead(GameMode::main, 4);
    // The read-ahead stores the template whatever its tag; the tag is compared when the level is
    // requested, which leads to the second read below.
    ASSERT_EQ(Tag(loader_->itemCache), "save 5");
    loader_->LoadLevel(GameMode::main, 5);
    EXPECT_FALSE(loader_->isLoadDone);
    EXPECT_EQ(Reads("mislabelled-05"), 2);
}

TEST_F(BundledObjectLoaderTest, AFailedReadKeepsTheCacheAndGivesTheCallerNone) {
    names_.configList[3].levelName = "settings";  // level 6: a data asset, not a template
    LoadAndReadAhead(GameMode::main, 4);
    loader_->LoadLevel(GameMode::main, 5);  // from the cache; reads 6 ahead, which fails
    Steps(3);
    EXPECT_TRUE(log_.Has("levelBundle:settings: expected a template"));
    EXPECT_TRUE(log_.Has("done ILoad:settings")) << "the bundle is still closed";
    EXPECT_EQ(Tag(loader_->itemCache), "main 5") << "the failed read-ahead left the cache as it was";

    // Level 6 is not in the cache, so it is read again and fails again. The load still counts as
    // done, and itemRequire is emptied instead of keeping level 5.
    loader_->LoadLevel(GameMode::main, 6);
    Steps(3);
    EXPECT_TRUE(loader_->isLoadDone);
    EXPECT_EQ(Tag(loader_->itemRequire), "none");
    EXPECT_FALSE(loader_->dataAssetLoad);
}

TEST_F(BundledObjectLoaderTest, AMissingBundleIsLoggedAndGivesNone) {
    // SetUp has already run, so this shows that the bundle is opened when a level is requested.
    std::filesystem::remove(packaged_.path() / "levelBundle");
    loader_->LoadLevel(GameMode::main, 4);
    // One frame is enough, since the read ends at the failed open.
    Step();
    ASSERT_TRUE(loader_->isLoadDone);
    EXPECT_EQ(Tag(loader_->itemRequire), "none");
    EXPECT_EQ(log_.Count("Failed to load the level bundle: " + (packaged_.path() / "levelBundle").string() +
                         ": cannot read the file"),
              1);
    EXPECT_FALSE(log_.Has("done ILoad:")) << "nothing to close";
    Steps(5);
    EXPECT_EQ(log_.Count("ILoad:"), 1) << "no read-ahead after a failed read";
}

TEST_F(BundledObjectLoaderTest, ALevelWithoutABundleNameIsNotReadAndEraseLevelsAreDelivered) {
    // Level 2 is below maxMainLevel, but the catalogue starts at 3. With no name to read, the load
    // is done within the call.
    loader_->LoadLevel(GameMode::main, 2);  // within the mode, but not in the catalogue
    EXPECT_TRUE(loader_->isLoadDone);
    EXPECT_EQ(Tag(loader_->itemRequire), "none");
    EXPECT_EQ(log_.Errors(), (std::vector<std::string>{"miss level:2"}));

    loader_->LoadLevel(GameMode::erase, 1);
    Steps(3);
    ASSERT_TRUE(loader_->isLoadDone);
    EXPECT_EQ(Tag(loader_->itemRequire), "erase 1");
    // One miss comes from main 2 above and one from erase 2, as the message does not name the
    // mode.
    EXPECT_EQ(log_.Count("miss level:2"), 2) << "erase 2 is read ahead but has no name";
    EXPECT_EQ(log_.Count("ILoad:"), 2);
}

}  // namespace
}  // namespace lb
