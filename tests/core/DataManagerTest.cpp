// DataManager: registration at start-up, lookups by type, the first-start date, and saving on lifecycle
// events.
#include <gtest/gtest.h>

#include "core/DataGame.h"
#include "core/DataKey.h"
#include "core/DataManager.h"
#include "foundation/Observer.h"
#include "platform/store/PrefStore.h"
#include "support/TestSupport.h"

namespace lb {
namespace {

// A data object that only counts its calls, so a test can tell which objects the manager loaded
// and which it saved.
class CountingData : public BaseData {
public:
    LB_OBJECT(CountingData, BaseData)
    void LoadData() override { ++loads; }
    void SaveData() override { ++saves; }
    int loads = 0, saves = 0;
};

// Two empty catalogue types that differ only in their type, which is what the manager's lookup has
// to go by.
class TipsCatalogue : public BaseDataConfig {
public:
    LB_OBJECT(TipsCatalogue, BaseDataConfig)
};
class OtherCatalogue : public BaseDataConfig {
public:
    LB_OBJECT(OtherCatalogue, BaseDataConfig)
};

class DataManagerTest : public test::EngineTest {
protected:
    /// A manager over the given data objects, created inactive so that lists can be filled before OnInit.
    DataManager* MakeManager(std::vector<BaseData*> data, std::vector<BaseDataConfig*> configs = {}) {
        GameObject* g = engine().scene().CreateGameObject("DataManager");
        // Adding the component to an active object would initialise the manager at once, with both
        // lists still empty.
        g->SetActive(false);
        auto* m = g->AddComponent<DataManager>();
        for (BaseData* d : data) m->dataList.emplace_back(d);
        for (BaseDataConfig* c : configs) m->dataConfigList.emplace_back(c);
        // Activation runs the registration before this call returns, so tests can check loads and
        // lookups straight away.
        g->SetActive(true);
        return m;
    }
    template <class T>
    T* MakeData(const char* name) {
        return engine().scene().CreateGameObject(name)->AddComponent<T>();
    }
};

TEST_F(DataManagerTest, RegistersTheFirstObjectOfEachTypeAndSavesThemAll) {
    auto* a = MakeData<CountingData>("A");
    auto* b = MakeData<CountingData>("B");
    auto* game = MakeData<DataGame>("Game");
    // The null entry must be skipped without ending the walk: b and game stand after it and are
    // still handled. Registration keeps one object per type, while SaveDataAll goes over the list
    // itself, so b is saved although it was never loaded.
    DataManager* m = MakeManager({a, nullptr, b, game});
    EXPECT_EQ(a->loads, 1);
    EXPECT_EQ(b->loads, 0) << "a duplicate is neither loaded nor registered";
    EXPECT_EQ(m->GetData<CountingData>(), a);
    EXPECT_EQ(m->GetData<DataGame>(), game);
    EXPECT_EQ(m->GetData<BaseData>(), nullptr) << "nothing is registered under the base's name";
    m->SaveDataAll();
    EXPECT_EQ(a->saves, 1);
    EXPECT_EQ(b->saves, 1) << "the duplicate is still saved";
}

TEST_F(DataManagerTest, ConfigurationAssetsAreFoundByTheirTypeName) {
    OtherCatalogue other;
    TipsCatalogue first, second;
    // The other type comes first, so returning the first entry regardless of type would fail, and
    // first precedes second to show that the earlier of two equals is kept.
    DataManager* m = MakeManager({}, {&other, &first, &second});
    EXPECT_EQ(m->GetDataConfig<TipsCatalogue>(), &first);
    EXPECT_EQ(m->GetDataConfig<OtherCatalogue>(), &other);
    EXPECT_EQ(m->GetDataConfig<BaseDataConfig>(), nullptr);
}

TEST_F(DataManagerTest, SavesOnQuitPauseAndFocusLossOnly) {
    auto* a = MakeData<CountingData>("A");
    MakeManager({a});
    Lifecycle& life = engine().lifecycle();
    life.PostPause(true);
    // The counter is never reset, so the expected values run on: 1 after the pause, 2 after losing
    // focus, 3 after quitting.
    EXPECT_EQ(a->saves, 1);
    life.PostPause(false);
    EXPECT_EQ(a->saves, 1) << "resuming saves nothing";
    life.PostFocus(false);
    EXPECT_EQ(a->saves, 2);
    life.PostFocus(true);
    EXPECT_EQ(a->saves, 2);
    engine().Quit();
    // Reads the object after Quit, so this relies on quitting to save without destroying the
    // scene's objects.
    EXPECT_EQ(a->saves, 3);
}

TEST_F(DataManagerTest, FirstStartDateIsReadAndABadOneIsLoggedAndIgnored) {
    // Must come before the manager is made, because timeStart is taken from the clock at start-up.
    DateTime::SetFixedNow(DateTime{2026, 12, 23, 9, 30, 0});
    PlayerPrefs::SetString(DataKey::FirstTimeStart, "2026-12-01 08:00:05");
    DataManager* m = MakeManager({});
    EXPECT_EQ(m->firstTimeOnTheGame, (DateTime{2026, 12, 1, 8, 0, 5}));
    EXPECT_EQ(m->timeStart, (DateTime{2026, 12, 23, 9, 30, 0}));
    StopEngine();

    StartEngine();
    PlayerPrefs::SetString(DataKey::FirstTimeStart, "yesterday");
    // The earlier manager belonged to the stopped engine, so the pointer has to be replaced before
    // it is used again.
    m = MakeManager({});
    EXPECT_EQ(m->firstTimeOnTheGame.year, 1) << "no date recorded";
    EXPECT_TRUE(log_.Has("String 'yesterday' was not recognized as a valid DateTime"));
    // The fixed time is static and would otherwise stay in force for later tests in the same
    // process.
    DateTime::SetFixedNow(std::nullopt);
}

}  // namespace
}  // namespace lb
