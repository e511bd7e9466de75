// The game's pools: spawning through the controller, self-despawn with and without a pool, the real-time
// self-despawn delay, and the failures that are logged rather than raised.
#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/PoolController.h"
#include "foundation/PoolElement.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/ObjectPool.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"
#include "support/TestSupport.h"

namespace lb {
namespace {

// Checks that pooled objects come from the right pool and find their way back. The controller
// spawns from an ordinary pool or from a kept one, and a spawned element remembers which, so
// DespawnSelf needs no controller. The helper components count the spawn hooks or throw while
// being switched off. The fixture must hand both pools to the controller before a test spawns, and
// it owns the templates that the pools copy. Failures are expected in the log, with a null result
// where an object was asked for.
class Counted : public PoolElement {
public:
    LB_OBJECT(Counted, PoolElement)
    void OnSpawned() override { ++spawned; }
    void OnDespawned() override { ++despawned; }
    int spawned = 0, despawned = 0;
};

/// Refuses to be switched off while armed, as a broken pooled object might.
class Stubborn : public Component {
public:
    LB_OBJECT(Stubborn, Component)
    void OnDisable() override {
        if (armed) {
            // Disarms before it throws, so the object fails once and can be switched off normally
            // afterwards.
            armed = false;
            throw std::runtime_error("stuck");
        }
    }
    bool armed = false;
};

class PoolControllerTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* g = engine().scene().CreateGameObject("PoolController");
        controller = g->AddComponent<PoolController>();
        mainPool = engine().scene().CreateGameObject("MainPool")->AddComponent<ObjectPool>();
        // The kept pool is a child of the controller's object, while the ordinary pool stands by
        // itself in the scene.
        keptPool = engine().scene().CreateGameObject("KeptPool", g)->AddComponent<ObjectPool>();
        controller->mainPool = mainPool;
        controller->keptPool = keptPool;
        // The templates are created directly and held by the fixture, not by the scene, so they
        // stay valid for every spawn in a test.
        item = std::make_unique<GameObject>("Item");
        item->AddComponent<Counted>();
        fading = std::make_unique<GameObject>("Fading");
        fading->AddComponent<AutoDespawn>();
    }

    PoolController* controller = nullptr;
    ObjectPool *mainPool = nullptr, *keptPool = nullptr;
    std::unique_ptr<GameObject> item, fading;
};

TEST_F(PoolControllerTest, SpawningWithoutATemplateLogsOnceAndGivesNone) {
    EXPECT_EQ(controller->SpawnObject(nullptr), nullptr);
    EXPECT_EQ(log_.Count("[error]Cant spawn, Missing template"), 1);
    EXPECT_EQ(controller->SpawnObject(nullptr, {1, 1, 0}, {}, nullptr), nullptr);
    EXPECT_EQ(controller->SpawnDontDestroy(nullptr), nullptr);
    // One message from the first call and one from each of the next two. A variant that passes its
    // work on to another must not log a second time.
    EXPECT_EQ(log_.Count("[error]Cant spawn, Missing template"), 3);
    EXPECT_EQ(mainPool->SpawnedCount() + keptPool->SpawnedCount(), 0);
}

TEST_F(PoolControllerTest, SpawnedObjectsKnowTheirPoolAndGoBackToIt) {
    GameObject* a = controller->SpawnObject(item.get());
    ASSERT_NE(a, nullptr);
    auto* element = a->GetComponent<Counted>();
    EXPECT_EQ(element->Pool(), mainPool);
    EXPECT_GE(element->spawned, 1);
    EXPECT_TRUE(mainPool->IsSpawned(a));

    GameObject* kept = controller->SpawnDontDestroy(item.get());
    EXPECT_EQ(kept->GetComponent<Counted>()->Pool(), keptPool);
    controller->DespawnObject(kept);  // not the ordinary pool's: left alone
    EXPECT_TRUE(kept->activeSelf());
    EXPECT_TRUE(keptPool->IsSpawned(kept));

    controller->DespawnObject(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(mainPool->WaitingCount(), 1);

    // The count of 1 below also shows that the controller's DespawnObject did not run the hook:
    // only this call did.
    element->DespawnSelf();  // already back: nothing moves, the hook still runs
    EXPECT_EQ(element->despawned, 1);
    // The element goes back to the pool it came from, so this works for a kept object that the
    // controller's DespawnObject left alone.
    kept->GetComponent<Counted>()->DespawnSelf();
    EXPECT_FALSE(kept->activeSelf());
    EXPECT_EQ(keptPool->WaitingCount(), 1);

    GameObject* b = controller->SpawnObject(item.get(), {3, 4, 0}, {0, 0, 45}, nullptr);
    // The pool hands out the waiting object before it makes a new one, so pointers kept from an
    // earlier spawn may refer to an object in use again. Its position is set anew on each spawn.
    EXPECT_EQ(b, a);
    EXPECT_NEAR(b->transform()->position().y, 4, 1e-4);
    controller->SpawnObject(item.get());
    controller->DeSpawnAll();
    EXPECT_EQ(mainPool->SpawnedCount(), 0);
    EXPECT_EQ(keptPool->SpawnedCount(), 0);
}

TEST_F(PoolControllerTest, WithoutAnOrdinaryPoolNothingSpawnsAndGivingBackDoesNothing) {
    // With no pool set, the two give-back calls return without effect, and only the spawn reports
    // the missing pool.
    controller->mainPool = nullptr;
    controller->DeSpawnAll();
    controller->DespawnObject(nullptr);
    EXPECT_EQ(controller->SpawnObject(item.get()), nullptr);
    EXPECT_TRUE(log_.Has("Missing pool"));
}

TEST_F(PoolControllerTest, AnElementNeverSpawnedFromAPoolDestroysItselfAndStillRunsItsHook) {
    GameObject* loose = Instantiate(*item);
    auto* element = loose->GetComponent<Counted>();
    EXPECT_EQ(element->Pool(), nullptr);
    // The handle turns false once its object is destroyed, where a raw pointer would dangle after
    // the step. The element may still be read before that step, because destruction waits for it.
    Ref<GameObject> handle = loose;
    element->DespawnSelf();
    EXPECT_EQ(element->despawned, 1);
    Step();
    EXPECT_FALSE(handle);
}

TEST_F(PoolControllerTest, AFailingSelfDespawnIsLoggedAndTheHookStillRuns) {
    item->AddComponent<Stubborn>();
    GameObject* a = controller->SpawnObject(item.get());
    // Arms the spawned copy only. The component itself had to be on the template before the spawn
    // for the copy to have it.
    a->GetComponent<Stubborn>()->armed = true;
    auto* element = a->GetComponent<Counted>();
    // The exception thrown while switching off does not reach this caller: it is logged, and the
    // hook runs after it.
    element->DespawnSelf();
    EXPECT_TRUE(log_.Has("[Exception]stuck"));
    EXPECT_EQ(element->despawned, 1);
}

TEST_F(PoolControllerTest, AutoDespawnGoesBackAfterItsLifeInRealTimeAlsoWhenGameTimeStands) {
    // Game time stands still for the whole test, so only real time can end the object's life. The
    // checks at 9 and 15 steps place that life between 0.15 and 0.25 s.
    engine().clock().SetTimeScale(0);
    GameObject* a = controller->SpawnObject(fading.get());
    Steps(9);  // 0.15 s
    EXPECT_TRUE(mainPool->IsSpawned(a));
    Steps(6);  // 0.25 s
    EXPECT_FALSE(mainPool->IsSpawned(a));
    EXPECT_FALSE(a->activeSelf());

    // Spawned again, it counts its life afresh from its new activation.
    EXPECT_EQ(controller->SpawnObject(fading.get()), a);
    // The same bounds hold again. Time left over from the first life would have ended this one
    // before the ninth step.
    Steps(9);
    EXPECT_TRUE(mainPool->IsSpawned(a));
    Steps(6);
    EXPECT_FALSE(mainPool->IsSpawned(a));
}

TEST_F(PoolControllerTest, ADelayedSelfDespawnRunsWhileTheObjectIsInactive) {
    GameObject* a = controller->SpawnObject(item.get());
    auto* element = a->GetComponent<Counted>();
    element->DespawnSelf(0.5f);
    // Unlike a call delayed on an owner, the wait is not cancelled when the object is switched
    // off.
    a->SetActive(false);
    // At 60 steps a second this is 0.55 s, just past the delay of 0.5 s.
    Steps(33);
    EXPECT_FALSE(mainPool->IsSpawned(a));
    EXPECT_EQ(element->despawned, 1);
    // A returned object is placed under its pool's own object.
    EXPECT_EQ(a->parent(), mainPool->gameObject());
}

}  // namespace
}  // namespace lb
