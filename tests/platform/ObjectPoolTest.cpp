// Object pools: reuse per template, parking given-back instances, preloading, spawn notices, teardown.
#include <gtest/gtest.h>

#include "platform/scene/Instantiate.h"
#include "platform/scene/ObjectPool.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "support/TestSupport.h"

namespace lb {
namespace {

/// Notes every spawn notice and whether the instance was already active and placed when it came.
class SpawnNotes : public Component, public IPoolSpawnListener {
public:
    LB_OBJECT(SpawnNotes, Component)
    void OnSpawned(ObjectPool* p) override {
        ++spawns;
        pool = p;
        // Taken down at the moment of the notice, since a look after Spawn returns could not tell
        // whether the instance was ready in time.
        activeWhenTold = gameObject()->activeInHierarchy();
        parentWhenTold = gameObject()->parent();
    }
    // Counts how often the instance woke, which shows whether a waiting copy was ever active.
    void OnEnable() override { ++enables; }
    int spawns = 0, enables = 0;
    ObjectPool* pool = nullptr;
    bool activeWhenTold = false;
    GameObject* parentWhenTold = nullptr;
};

class ObjectPoolTest : public test::EngineTest {
protected:
    // The base set-up comes first because the pool and the holder are made in its engine's scene.
    void SetUp() override {
        EngineTest::SetUp();
        pool = engine().scene().CreateGameObject("Pool")->AddComponent<ObjectPool>();
        holder = engine().scene().CreateGameObject("Holder");
        // Away from the origin, so that local and world positions under the holder differ.
        holder->transform()->SetLocalPosition({10, 0, 0});
        bullet = MakeTemplate("Bullet");
        spark = MakeTemplate("Spark");
    }
    // Builds a template outside the scene, with a position and scale unlike the defaults and a
    // child, so a copy that loses any of these is noticed.
    static std::unique_ptr<GameObject> MakeTemplate(const std::string& name) {
        auto t = std::make_unique<GameObject>(name);
        t->transform()->SetLocalPosition({1, 2, 0});
        t->transform()->SetLocalScale({2, 2, 1});
        t->AddComponent<SpawnNotes>();
        t->AddChild(std::make_unique<GameObject>("Trail"));
        return t;
    }

    ObjectPool* pool = nullptr;
    GameObject* holder = nullptr;
    // Owned by the fixture, because the pool is only handed references to them.
    std::unique_ptr<GameObject> bullet, spark;
};

TEST_F(ObjectPoolTest, AGivenBackInstanceWaitsInactiveUnderThePoolAndIsReusedForItsOwnTemplateOnly) {
    GameObject* a = pool->Spawn(*bullet, holder);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(a->parent(), holder);
    EXPECT_EQ(a->transform()->localPosition(), Vec3(1, 2, 0));  // the template's local values
    ASSERT_NE(a->Find("Trail"), nullptr);
    EXPECT_TRUE(pool->IsSpawned(a));

    // Changes what the template had set, so the later reuse has to restore it.
    a->transform()->SetLocalScale({5, 5, 5});
    a->transform()->SetLocalPosition({7, 7, 0});
    pool->Despawn(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->parent(), pool->gameObject());
    EXPECT_FALSE(pool->IsSpawned(a));
    EXPECT_EQ(pool->SpawnedCount(), 0);
    EXPECT_EQ(pool->WaitingCount(), 1);

    // A Bullet is waiting, but a Spark must not be served with it.
    GameObject* other = pool->Spawn(*spark);
    EXPECT_NE(other, a);
    EXPECT_EQ(other->parent(), nullptr);  // a root of the scene

    GameObject* again = pool->Spawn(*bullet, holder);
    EXPECT_EQ(again, a);
    EXPECT_TRUE(again->activeInHierarchy());
    EXPECT_EQ(again->transform()->localScale(), Vec3(2, 2, 1));
    EXPECT_EQ(again->transform()->localPosition(), Vec3(1, 2, 0));
    // The reused Bullet and the Spark are out, and nothing waits.
    EXPECT_EQ(pool->SpawnedCount(), 2);
    EXPECT_EQ(pool->WaitingCount(), 0);
}

TEST_F(ObjectPoolTest, EverySpawnTellsTheInstancesListenersOnceItIsActiveAndPlaced) {
    GameObject* a = pool->Spawn(*bullet, holder);
    auto* notes = a->GetComponent<SpawnNotes>();
    EXPECT_EQ(notes->spawns, 1);
    EXPECT_EQ(notes->pool, pool);
    EXPECT_TRUE(notes->activeWhenTold);
    EXPECT_EQ(notes->parentWhenTold, holder);

    pool->Despawn(a);
    // The same instance comes back, so notes still points to the right component. Its parent at
    // the notice is now null where it was the holder before.
    pool->Spawn(*bullet);
    EXPECT_EQ(notes->spawns, 2);
    EXPECT_EQ(notes->enables, 2);
    EXPECT_EQ(notes->parentWhenTold, nullptr);
}

TEST_F(ObjectPoolTest, PreloadingMakesTheCopiesOnTheFirstSpawnWithoutWakingThem) {
    // The first spawn makes three copies: one goes out and two wait.
    pool->preloadAmount = 3;
    GameObject* first = pool->Spawn(*bullet);
    EXPECT_EQ(pool->SpawnedCount(), 1);
    EXPECT_EQ(pool->WaitingCount(), 2);
    // The pool's children are the waiting copies. No enable call means they were never active.
    for (std::size_t i = 0; i < pool->gameObject()->childCount(); ++i)
        EXPECT_EQ(pool->gameObject()->child(i)->GetComponent<SpawnNotes>()->enables, 0);

    std::vector<GameObject*> out{first, pool->Spawn(*bullet), pool->Spawn(*bullet)};
    EXPECT_EQ(pool->WaitingCount(), 0);
    out.push_back(pool->Spawn(*bullet));  // none left: one more copy, not another batch
    EXPECT_EQ(pool->SpawnedCount(), 4);
    EXPECT_EQ(pool->WaitingCount(), 0);
    // Compares each pair once: no instance may be handed out twice while it is out.
    for (std::size_t i = 0; i < out.size(); ++i)
        for (std::size_t j = i + 1; j < out.size(); ++j) EXPECT_NE(out[i], out[j]);
}

TEST_F(ObjectPoolTest, SpawningAtAPlaceSetsTheWorldPositionAndRotation) {
    // The holder stands at x = 10, so world x = 3 means a local x of -7. Taking the numbers as
    // local would give 13.
    GameObject* a = pool->Spawn(*bullet, {3, 4, 0}, {0, 0, 90}, holder);
    EXPECT_EQ(a->parent(), holder);
    EXPECT_NEAR(a->transform()->position().x, 3, 1e-4);
    EXPECT_NEAR(a->transform()->position().y, 4, 1e-4);
    EXPECT_NEAR(a->transform()->eulerAngles().z, 90, 1e-3);
}

TEST_F(ObjectPoolTest, ForeignInstancesAreLeftAloneAndDespawnAllGivesBackEverythingOut) {
    // Made from the same template but not by the pool, so the pool must not park it.
    GameObject* stranger = Instantiate(*bullet, holder);
    pool->Despawn(stranger);
    pool->Despawn(nullptr);
    EXPECT_TRUE(stranger->activeSelf());
    EXPECT_EQ(stranger->parent(), holder);
    EXPECT_FALSE(pool->IsSpawned(stranger));

    GameObject* a = pool->Spawn(*bullet, holder);
    GameObject* b = pool->Spawn(*spark, holder);
    pool->Despawn(a);
    pool->Despawn(a);  // twice: still one waiting instance
    EXPECT_EQ(pool->WaitingCount(), 1);
    pool->Spawn(*bullet);
    // The second Bullet spawn took the waiting copy, so two instances are out, that one and b, and
    // both end up waiting.
    pool->DespawnAll();
    EXPECT_EQ(pool->SpawnedCount(), 0);
    EXPECT_EQ(pool->WaitingCount(), 2);
    EXPECT_FALSE(b->activeSelf());
    EXPECT_TRUE(stranger->activeSelf());
}

TEST_F(ObjectPoolTest, AnInstanceDestroyedWhileOutIsForgottenAndTheTemplateGetsAFreshCopy) {
    GameObject* a = pool->Spawn(*bullet);
    // A Ref turns empty when its object is destroyed, whereas the plain pointer must not be used
    // after the Step.
    Ref<GameObject> first = a;
    Destroy(a);
    Step();
    EXPECT_FALSE(first);
    EXPECT_EQ(pool->SpawnedCount(), 0);
    // A new copy may get the old address, so the test checks that it is active and counted, not
    // that the pointers differ.
    GameObject* b = pool->Spawn(*bullet);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->activeInHierarchy());
    EXPECT_EQ(pool->SpawnedCount(), 1);
}

TEST_F(ObjectPoolTest, DestroyingThePoolTakesTheWaitingInstancesAndLeavesThoseStillOut) {
    Ref<GameObject> out = pool->Spawn(*bullet, holder);
    GameObject* parked = pool->Spawn(*spark);
    Ref<GameObject> waiting = parked;
    // Giving it back puts it under the pool's object, which is why it is destroyed along with the
    // pool. The other one hangs under the holder and stays.
    pool->Despawn(parked);
    Destroy(pool->gameObject());
    Step();
    EXPECT_FALSE(waiting);
    ASSERT_TRUE(out);
    EXPECT_TRUE(out->activeInHierarchy());
}

}  // namespace
}  // namespace lb
