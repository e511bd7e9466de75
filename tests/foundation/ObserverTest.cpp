// The event bus: immediate dispatch rules and the per-frame queue, through the real frame loop.
#include <gtest/gtest.h>

#include "foundation/Observer.h"
#include "platform/scene/Instantiate.h"
#include "support/TestSupport.h"

namespace lb {
namespace {

// Checks the event bus both ways it delivers: InvokeEvent calls the listeners before it returns,
// while NotifyEvent can queue a post that a later engine step delivers. The listener counts its
// calls, keeps the last payload and then runs an optional hook, through which tests change the bus
// or post again in the middle of a delivery. Bus and listeners sit on separate scene objects, so a
// listener can be destroyed while the bus goes on.
class Listener : public Component {
public:
    LB_OBJECT(Listener, Component)
    void OnEvent(EventParam p) {
        // The count and payload are set before the hook runs, so a hook can read which call it is
        // in and what arrived.
        ++calls;
        last = p;
        if (onCall) onCall();
    }
    // Takes the same parameter as OnEvent, so a callback to it differs from On(a) only in the
    // function.
    void Other(EventParam) { ++otherCalls; }
    int calls = 0, otherCalls = 0;
    EventParam last;
    std::function<void()> onCall;
};

class ObserverTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        bus = engine().scene().CreateGameObject("Observer")->AddComponent<Observer>();
        a = engine().scene().CreateGameObject("A")->AddComponent<Listener>();
        b = engine().scene().CreateGameObject("B")->AddComponent<Listener>();
    }
    // Builds a new callback each time. Removal still finds the registered one, because callbacks
    // are compared by object and function.
    EventCallback On(Listener* l) { return EventCallback(l, &Listener::OnEvent); }
    Observer* bus = nullptr;
    Listener *a = nullptr, *b = nullptr;
};

TEST_F(ObserverTest, ListenersFormAnOrderedMultiset) {
    bus->InvokeEvent("NEVER_REGISTERED", true);  // nothing, and nothing raised

    bus->AddListener("E", On(a));
    bus->AddListener("E", On(a));
    bus->InvokeEvent("E", 5);
    EXPECT_EQ(a->calls, 2);
    EXPECT_EQ(ParamAsInt(a->last), 5);

    bus->RemoveListener("E", EventCallback(a, &Listener::Other));  // another function
    bus->RemoveListener("E", On(b));                               // the same function on another object
    bus->InvokeEvent("E");
    // Neither removal matched an entry, so both are still called and the count goes from 2 to 4.
    EXPECT_EQ(a->calls, 4);

    // Takes out one of the two equal entries, not both: the next post adds a single call, 4 to 5.
    bus->RemoveListener("E", On(a));
    bus->InvokeEvent("E", false);
    EXPECT_EQ(a->calls, 5);
    EXPECT_FALSE(ParamAsBool(a->last));

    bus->RemoveListener("E", On(a));
    bus->InvokeEvent("E");
    EXPECT_EQ(a->calls, 5);
    EXPECT_EQ(bus->dicListeners.count("E"), 1u) << "the entry stays when its list empties";
}

TEST_F(ObserverTest, ADispatchCallsTheListAsItWasWhenItBegan) {
    bus->AddListener("E", On(a));
    bus->AddListener("E", On(b));
    // The first listener's hook changes the list while the second is still waiting for its turn,
    // which is the case a dispatch over the live list would get wrong.
    a->onCall = [&] {
        bus->RemoveListener("E", On(a));
        bus->RemoveListener("E", On(b));
        bus->AddListener("E", EventCallback(a, &Listener::Other));
    };
    bus->InvokeEvent("E");
    EXPECT_EQ(a->calls, 1);
    EXPECT_EQ(b->calls, 1) << "removed during the dispatch, still called in it";
    EXPECT_EQ(a->otherCalls, 0) << "added during the dispatch, called from the next post on";
    a->onCall = nullptr;
    bus->InvokeEvent("E");
    EXPECT_EQ(a->calls, 1);
    EXPECT_EQ(b->calls, 1);
    EXPECT_EQ(a->otherCalls, 1);
}

TEST_F(ObserverTest, AThrowingListenerEndsTheDispatchAndReachesThePoster) {
    bus->AddListener("E", On(a));
    bus->AddListener("E", On(b));
    // The failing listener was added first, so the exception leaves InvokeEvent before the second
    // one is reached.
    a->onCall = [] { throw std::runtime_error("listener failed"); };
    EXPECT_THROW(bus->InvokeEvent("E"), std::runtime_error);
    EXPECT_EQ(b->calls, 0);
}

TEST_F(ObserverTest, ADestroyedListenerIsSkipped) {
    bus->AddListener("E", On(a));
    bus->AddListener("E", On(b));
    Destroy(a->gameObject());
    // The step lets the destruction take effect. The bus still holds the callback, and from here
    // the test must not touch the destroyed listener through its raw pointer.
    Step();
    bus->InvokeEvent("E");
    EXPECT_EQ(b->calls, 1);
}

TEST_F(ObserverTest, QueuedPostsArriveAtTheRightStep) {
    bus->AddListener("N", On(a));
    bus->AddListener("S", On(b));
    bus->NotifyEvent("N", 1, NotifyEventOptions::Next_Update);
    bus->NotifyEvent("S", 2, NotifyEventOptions::After_Second);
    EXPECT_EQ(a->calls, 0) << "never delivered at once";
    // A Next_Update posted by a callback during the step waits for the following step.
    a->onCall = [&] {
        // Posts only on the first call. Without the condition each delivery would queue another
        // one, and the queue could not be empty at the end.
        if (a->calls == 1) bus->NotifyEvent("N", 3, NotifyEventOptions::Next_Update);
    };
    Step(0.4f);
    EXPECT_EQ(a->calls, 1);
    EXPECT_EQ(b->calls, 0);
    Step(0.4f);
    EXPECT_EQ(a->calls, 2);
    EXPECT_EQ(ParamAsInt(a->last), 3);
    EXPECT_EQ(b->calls, 0) << "0.8 s counted";
    Step(0.4f);
    EXPECT_EQ(b->calls, 1) << "1.2 s counted: the third step";
    EXPECT_EQ(ParamAsInt(b->last), 2);
    EXPECT_TRUE(bus->queueEvents.empty());
    // Counts one for each of the three steps.
    EXPECT_EQ(bus->updateFrame, 3);
}

TEST_F(ObserverTest, AfterSecondWaitsWhileTimeStandsStillAndImmediateGoesAtOnce) {
    std::vector<int> order;
    a->onCall = [&] { order.push_back(ParamAsInt(a->last)); };
    bus->AddListener("E", On(a));
    // With a time scale of 0 steps still run but game time does not advance, so the second that
    // After_Second waits for never passes.
    engine().clock().SetTimeScale(0);
    bus->NotifyEvent("E", 1, NotifyEventOptions::After_Second);
    Steps(100);
    EXPECT_TRUE(order.empty());
    engine().clock().SetTimeScale(1);
    bus->NotifyEvent("E", 2, NotifyEventOptions::Next_Update);
    bus->NotifyEvent("E", 3, NotifyEventOptions::Immediate);
    EXPECT_EQ(order, (std::vector<int>{3})) << "an Immediate post is delivered at once";
    // One step of 1.0 s completes the wait of post 1 and is also the next update for post 2. Both
    // are ready together and go out as 1, then 2, behind the 3 that was already delivered.
    Step(1.0f);
    EXPECT_EQ(order, (std::vector<int>{3, 1, 2})) << "ready entries go in posting order";
}

}  // namespace
}  // namespace lb
