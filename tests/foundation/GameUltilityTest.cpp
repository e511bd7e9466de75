// Delayed calls, the done pulse, the pulse-on-show component and the read-only dictionary.
#include <gtest/gtest.h>

#include <map>

#include "foundation/DoneScale.h"
#include "foundation/EventsKey.h"
#include "foundation/GameUltility.h"
#include "foundation/Observer.h"
#include "foundation/ReadOnlyDictionary.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "support/TestSupport.h"

namespace lb {
namespace {

// Steps a running engine to check delayed calls tied to an owner, the scale pulse on a mark and
// the component that pulses when shown; the dictionary view at the end needs no engine. The
// fixture puts an Observer in the scene before a test starts a pulse and records the payload of
// each block-click post, so a test can tell which pulses post and which do not. Tests advance time
// with Step and Steps, so every expected count or scale depends on the seconds added up to that
// line.
class GameUltilityTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        bus = engine().scene().CreateGameObject("Observer")->AddComponent<Observer>();
        owner = engine().scene().CreateGameObject("Owner")->AddComponent<Component>();
        mark = engine().scene().CreateGameObject("Done")->transform();
        bus->AddListener(EventsKey::BLOCK_CLICK, EventCallback::Bind(nullptr, [this](EventParam p) {
                             blockPosts.push_back(ParamAsBool(p));
                         }));
    }
    // The returned action holds a reference to the counter, so the counter must outlive every call
    // still pending. The tests keep both in one scope and step the engine there.
    Action<> Count(int& n) {
        return Action<>::Bind(nullptr, [&n] { ++n; });
    }

    Observer* bus = nullptr;
    Component* owner = nullptr;
    Transform* mark = nullptr;
    std::vector<bool> blockPosts;
};

TEST_F(GameUltilityTest, DelayCallWaitsGameTimeAndEndsWithItsOwner) {
    int zero = 0, later = 0, orphan = 0;
    GameUltility::DelayCall(owner, 0, Count(zero));
    // Two steps of 0.25 s reach 0.5 s exactly, with no rounding in binary, so the call is due on
    // the second step and not on a third.
    GameUltility::DelayCall(owner, 0.5f, Count(later));
    EXPECT_EQ(zero, 0) << "not at once";
    Step(0.25f);
    EXPECT_EQ(zero, 1) << "at the next processing of timed tasks";
    EXPECT_EQ(later, 0);
    Step(0.25f);
    EXPECT_EQ(later, 1);

    GameUltility::DelayCall(owner, 0.1f, Count(orphan));
    // The owner is off only between two steps and is active again when the 0.1 s run out. A call
    // that looked at the owner's state only when due would still be made, so this proves that
    // deactivation itself cancels it.
    owner->gameObject()->SetActive(false);
    owner->gameObject()->SetActive(true);
    Steps(3, 0.1f);
    EXPECT_EQ(orphan, 0) << "the owner was deactivated before the time was up";
}

TEST_F(GameUltilityTest, TheDonePulseBlocksShowsPulsesAndCallsBack) {
    // Hidden and at scale 3, the mark differs from the wanted start in both ways, so showing it
    // and resetting its scale are each tested.
    mark->gameObject()->SetActive(false);
    mark->SetLocalScale(Vec3::All(3));
    int done = 0;
    GameUltility::DoScaleYoyo(mark, Count(done));
    EXPECT_EQ(blockPosts, (std::vector<bool>{false}));
    EXPECT_TRUE(mark->gameObject()->activeSelf()) << "a hidden mark is shown";
    EXPECT_EQ(mark->localScale(), Vec3::One());
    // Half a second is the middle of the 1.0 s pulse, where the scale peaks at 1.2. At 0.75 s the
    // callback is still waiting, and at 1.0 s it runs with the scale back at one.
    Steps(2, 0.25f);
    EXPECT_FLOAT_EQ(mark->localScale().x, 1.2f);
    Steps(1, 0.25f);
    EXPECT_EQ(done, 0);
    Steps(1, 0.25f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(mark->localScale(), Vec3::One());
    EXPECT_TRUE(mark->gameObject()->activeSelf()) << "the mark stays visible after the pulse";
}

TEST_F(GameUltilityTest, ASecondPulseRestartsAndOnlyItsCallbackIsMade) {
    int first = 0, second = 0;
    GameUltility::DoScaleYoyo(mark, Count(first));
    Steps(3, 0.25f);
    // The first pulse is 0.75 s old here and one more step would finish it, so a pulse that was
    // not restarted would show up in the next checks.
    GameUltility::DoScaleYoyo(mark, Count(second));
    EXPECT_EQ(mark->localScale(), Vec3::One());
    Steps(3, 0.25f);
    EXPECT_EQ(second, 0) << "the pulse runs a full 1.0 s from the second call";
    Steps(1, 0.25f);
    EXPECT_EQ(second, 1);
    // Another whole second passes, enough for a first pulse left running to make its callback.
    Steps(4, 0.25f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(blockPosts.size(), 2u);
}

TEST_F(GameUltilityTest, DoneScalePulsesEachTimeItIsShown) {
    GameObject* g = engine().scene().CreateGameObject("Pulse");
    // Switching the object off before the component is added makes SetActive(true) the first
    // showing, by which time the callback is set.
    g->SetActive(false);
    auto* d = g->AddComponent<DoneScale>();
    int done = 0;
    d->SetCallBack(Count(done));
    g->SetActive(true);
    Steps(4, 0.25f);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(blockPosts.empty()) << "it does not block the game screen";
    // The callback is not set again: it outlasts a hide and show, and the second pulse raises the
    // count from 1 to 2.
    g->SetActive(false);
    g->SetActive(true);
    Steps(4, 0.25f);
    EXPECT_EQ(done, 2);
}

TEST(ReadOnlyDictionary, ReadsForwardAndEveryWriteIsRefused) {
    std::map<std::string, int> inner{{"a", 1}, {"b", 2}};
    ReadOnlyDictionary<std::map<std::string, int>> view(inner);
    int v = 0;
    EXPECT_TRUE(view.TryGetValue("b", v));
    EXPECT_EQ(v, 2);
    EXPECT_FALSE(view.ContainsKey("c"));
    EXPECT_TRUE(view.Contains({"a", 1}));
    EXPECT_FALSE(view.Contains({"a", 2}));
    EXPECT_EQ(view.Keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(view.IsReadOnly());
    std::vector<std::pair<std::string, int>> out(3);
    // Two entries copied from index 1 fill slots 1 and 2 of the three. From index 2 they would
    // need a slot 3, which does not exist, so that call throws.
    view.CopyTo(out, 1);
    EXPECT_EQ(out[2].first, "b");
    EXPECT_THROW(view.CopyTo(out, 2), std::out_of_range);

    const std::vector<std::function<void()>> writes = {[&] { view.Add("c", 3); },
                                                       [&] {
                                                           view.Add({"c", 3});
                                                       },
                                                       [&] { view.Set("a", 9); },
                                                       [&] { view.Remove("a"); },
                                                       [&] {
                                                           view.Remove(std::pair<std::string, int>{"a", 1});
                                                       },
                                                       [&] { view.Clear(); }};
    // Each write has its own try block, so one refusal does not keep the next from being tested.
    // Another exception type would escape the handler and fail the test.
    for (const auto& write : writes) {
        try {
            write();
            ADD_FAILURE() << "a write went through";
        } catch (const NotSupportedError& e) {
            EXPECT_STREQ(e.what(), "This dictionary is read-only");
        }
    }
    EXPECT_EQ(inner, (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
}

}  // namespace
}  // namespace lb
