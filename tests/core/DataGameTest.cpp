// Progress rules of DataGame, written through to the preference store.
#include <gtest/gtest.h>

#include <limits>

#include <nlohmann/json.hpp>

#include "core/DataGame.h"
#include "core/DataKey.h"
#include "foundation/EventsKey.h"
#include "foundation/Observer.h"
#include "platform/store/PrefStore.h"
#include "support/TestSupport.h"

namespace lb {
namespace {

// Fixture with a DataGame and an Observer in the scene but no DataManager. Nothing else would load
// the data object here, so SetUp calls LoadData itself, and the tests compare the fields in memory
// with what reached the preference store.
class DataGameTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        bus = engine().scene().CreateGameObject("Observer")->AddComponent<Observer>();
        data = engine().scene().CreateGameObject("DataGame")->AddComponent<DataGame>();
        data->LoadData();
    }
    PrefStore& prefs() { return engine().prefs(); }
    Observer* bus = nullptr;
    DataGame* data = nullptr;
};

TEST_F(DataGameTest, FirstStart) {
    for (GameMode m : {GameMode::main, GameMode::save, GameMode::erase}) {
        EXPECT_EQ(data->GetCurrentLevel(m), 1);
        EXPECT_FALSE(data->IsPass(m, 1));
    }
    EXPECT_EQ(data->brain, 0);
    EXPECT_TRUE(data->IsUnLockMode(GameMode::main));
    EXPECT_FALSE(data->IsUnLockMode(GameMode::save));
    EXPECT_FALSE(data->IsUnLockMode(GameMode::erase));
    // The whole store is compared, so a default written back under any key would be noticed.
    EXPECT_TRUE(prefs().ToJson().empty()) << "loading writes nothing";
}

TEST_F(DataGameTest, PassingLevelsRaisesTheHighestAndUnlocksAtTen) {
    // Nine passes leave the highest main level at 9, one short of the unlock; the tenth then flips
    // the flag, which pins the threshold at exactly 10.
    for (int level = 1; level <= 9; ++level) data->OnPassLevel(GameMode::main, level);
    EXPECT_FALSE(data->IsUnlockSgMode);
    data->OnPassLevel(GameMode::main, 10);
    EXPECT_TRUE(data->IsUnlockSgMode);
    EXPECT_EQ(prefs().GetInt(DataKey::HighestMainLevel), 10);
    // Passing a level writes the highest level at once but changes the unlock only in memory.
    // Until SaveData runs, the key is absent, not 0.
    EXPECT_FALSE(prefs().HasKey(DataKey::UnLockSgMode)) << "the unlock is stored only by SaveData";
    engine().lifecycle().PostPause(false);  // resuming saves nothing (there is no DataManager here either)
    data->SaveData();
    EXPECT_EQ(prefs().GetInt(DataKey::UnLockSgMode), 1);

    data->OnPassLevel(GameMode::main, 8);
    data->OnPassLevel(GameMode::main, 5);
    EXPECT_EQ(data->highestMainLevel, 10) << "a replayed lower level changes nothing";
    // The save campaign has 20 levels, so 25 is held to 20 both in memory and in the store.
    data->OnPassLevel(GameMode::save, 25);
    EXPECT_EQ(data->highestSgLevel, 20) << "a number above the last records the last";
    EXPECT_EQ(prefs().GetInt(DataKey::HighestSgLevel), 20);
    EXPECT_EQ(prefs().GetInt(DataKey::CurrentSgLevel), 1) << "SaveLevel stores the current level too";
}

TEST_F(DataGameTest, NextLevelStopsAtTheLast) {
    // Starts one below the end: the first step goes from 19 to 20, and the second has nowhere to
    // go and must leave 20 in place.
    data->OnSelectLevel(GameMode::save, 19);
    data->OnSelectNextlevel(GameMode::save);
    EXPECT_TRUE(data->IsMaxLevel(GameMode::save));
    data->OnSelectNextlevel(GameMode::save);
    EXPECT_EQ(data->GetCurrentLevel(GameMode::save), 20);
    EXPECT_TRUE(data->IsMaxLevel(GameMode::save));
    EXPECT_EQ(prefs().GetInt(DataKey::CurrentSgLevel), 20);
    // The upper bound is inclusive: 20 is a valid level, 21 is not.
    EXPECT_TRUE(data->CheckLevel(GameMode::save, 20));
    EXPECT_FALSE(data->CheckLevel(GameMode::save, 21));
}

TEST_F(DataGameTest, BrainsAreNeverClampedAtZeroAndEveryChangeIsAnnounced) {
    int updates = 0;
    // The listener reads the store while the post is being delivered, so it would see the old
    // count if AddBrain announced the change before writing it.
    bus->AddListener(EventsKey::ON_BRAIN_UPDATE, EventCallback::Bind(nullptr, [&](EventParam) {
                         ++updates;
                         EXPECT_EQ(PlayerPrefs::GetInt(DataKey::Brain), data->brain)
                             << "stored before the post";
                     }));
    data->AddBrain(30);
    // 30 - 50 gives -20, and the negative count is kept. Both calls post, hence two updates.
    data->AddBrain(-50);
    EXPECT_EQ(data->brain, -20);
    EXPECT_EQ(updates, 2);
    // From -20 the first addition gives 2147483627, which still fits. The second would overflow an
    // int, so the count has to be held at 2147483647 and not wrap to a negative number.
    data->AddBrain(std::numeric_limits<int>::max());
    data->AddBrain(std::numeric_limits<int>::max());
    EXPECT_EQ(data->brain, std::numeric_limits<int>::max()) << "the count stops at the end of the range";
}

TEST_F(DataGameTest, ClearingTheLevelRunLeavesProgressAlone) {
    data->AddBrain(70);
    data->OnPassLevel(GameMode::main, 3);
    PlayerPrefs::SetInt(DataKey::Tip, 3);
    PlayerPrefs::SetInt(DataKey::AdAmountToSkip, 1);
    data->ClearInGameData();
    // The fallback of -1 separates a stored 0 from a removed key: the run counters must be written
    // as 0, not deleted.
    EXPECT_EQ(prefs().GetInt(DataKey::Tip, -1), 0);
    EXPECT_EQ(prefs().GetInt(DataKey::AdAmountToSkip, -1), 0);
    EXPECT_EQ(prefs().GetInt(DataKey::Brain), 70);
    EXPECT_EQ(prefs().GetInt(DataKey::HighestMainLevel), 3);
}

TEST_F(DataGameTest, StoredUnlocksStayInForceAndCheatUnlocksEverything) {
    PlayerPrefs::SetInt(DataKey::UnLockEraseMode, 1);
    PlayerPrefs::SetInt(DataKey::HighestSgLevel, 0);
    data->LoadData();
    EXPECT_TRUE(data->IsUnLockMode(GameMode::erase));
    EXPECT_FALSE(data->IsUnLockMode(GameMode::save));
    // The highest save level is now only 1, so the erase mode stays open because of its stored
    // flag and not because of progress.
    data->OnPassLevel(GameMode::save, 1);
    EXPECT_TRUE(data->IsUnlockEraseMode) << "the stored unlock survives a recompute";

    // Empties the store so that the unlocks checked next can come only from isCheat, not from the
    // flag stored above.
    PlayerPrefs::DeleteAll();
    data->isCheat = true;
    data->LoadData();
    EXPECT_TRUE(data->IsUnLockMode(GameMode::save));
    EXPECT_TRUE(data->IsUnLockMode(GameMode::erase));
    // The highest main level becomes 1, below the ten needed, and no unlock is stored, so the
    // recomputed flag falls back to false.
    data->OnPassLevel(GameMode::main, 1);
    EXPECT_FALSE(data->IsUnlockSgMode) << "passing a level recomputes without the cheat";
}

TEST_F(DataGameTest, AnEditedSaveIsMendedWhereItWouldLockTheGameAndKeptWhereItStillPlays) {
    struct Case {
        const char* ints;         // the "ints" of a store file
        nlohmann::json expected;  // keys of the store after loading (the mended ones are stored back)
        int highest;              // the main campaign's highest level in memory
    };
    constexpr long long kMax = std::numeric_limits<int>::max();
    // Each expected value is a list of pairs starting with a string, which nlohmann::json turns
    // into an object. 18446744073709551615 is 2^64 - 1 and would become -1 if simply narrowed to
    // an int, which would then be mended to 0; it must come out as 2147483647 instead.
    const Case cases[] = {
        // A negative highest level would lock every level of the grid.
        {R"({"HighestMainLevel": -1})", {{"HighestMainLevel", 0}}, 0},
        {R"({"HighestMainLevel": -2147483648})", {{"HighestMainLevel", 0}}, 0},
        {R"({"HighestMainLevel": -99999999999})", {{"HighestMainLevel", 0}}, 0},
        // Too large for 32 bits: held to the range, and every level is open.
        {R"({"HighestMainLevel": 18446744073709551615})", {{"HighestMainLevel", kMax}}, int(kMax)},
        {R"({"HighestMainLevel": 2147483647})", {{"HighestMainLevel", kMax}}, int(kMax)},
        // Above the mode's count still plays, as stored.
        {R"({"HighestMainLevel": 52})", {{"HighestMainLevel", 52}}, 52},
        {R"({"Brain": 99999999999})", {{"Brain", kMax}}, 0},
        {R"({"Brain": -30})", {{"Brain", -30}}, 0},
        // Completed skip adverts are 0 or 1: anything else would never give the skip.
        {R"({"AdAmountToSkip": 5})", {{"AdAmountToSkip", 0}}, 0},
        {R"({"AdAmountToSkip": 2147483647})", {{"AdAmountToSkip", 0}}, 0},
        {R"({"AdAmountToSkip": 1})", {{"AdAmountToSkip", 1}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ints);
        test::LogCapture quiet;
        // The text is a complete store file built around the case's "ints". The exact comparison
        // below works only because reading it replaces the keys left by the previous case.
        const auto read = prefs().ReadText(
            std::string(R"({"format": "lightbulb-prefs", "version": 1, "ints": )") + c.ints + "}");
        ASSERT_TRUE(read.usable) << read.reason;
        data->LoadData();
        // Comparing the whole store shows that loading mends the bad key and adds no others.
        EXPECT_EQ(prefs().ToJson(), c.expected);
        EXPECT_EQ(data->highestMainLevel, c.highest);
        // Cases that store no Brain expect the default count of 0 in memory.
        EXPECT_EQ(data->brain, c.expected.value("Brain", 0));
    }
}

TEST_F(DataGameTest, ModeValuesOutsideTheThreeAreHandledCaseByCase) {
    const GameMode bad = static_cast<GameMode>(7);
    // Puts the main level at 4, different from the starting 1, so that the fallback for an unknown
    // mode can be recognised.
    data->OnSelectLevel(GameMode::main, 4);
    EXPECT_FALSE(data->IsPass(bad, 0));
    EXPECT_FALSE(data->CheckLevel(bad, 1));
    EXPECT_FALSE(data->IsMaxLevel(bad));
    EXPECT_EQ(data->GetCurrentLevel(bad), 4) << "the main campaign's current level";
    EXPECT_TRUE(data->IsUnLockMode(bad));
    // Taken after the valid selection above, so any difference later can come only from the three
    // calls with the unknown mode.
    const auto before = prefs().ToJson();
    data->OnSelectLevel(bad, 9);
    data->OnSelectNextlevel(bad);
    data->SaveLevel(bad);
    EXPECT_EQ(prefs().ToJson(), before) << "nothing is stored for another mode value";
    PlayerPrefs::SetInt(DataKey::HighestMainLevel, 12);
    // Sets the field directly, not through OnPassLevel, so the unlock flag has not been recomputed
    // yet. The next call records no level for the unknown mode, but its recompute finds 12, which
    // is past ten.
    data->highestMainLevel = 12;
    data->OnPassLevel(bad, 3);
    EXPECT_TRUE(data->IsUnlockSgMode) << "the unlocks are still recomputed";
    EXPECT_EQ(GameModeName(bad), "7");
    EXPECT_EQ(GameModeName(GameMode::save), "save");
}

}  // namespace
}  // namespace lb
