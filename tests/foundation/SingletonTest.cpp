// Scene singletons: the first instance wins, copies remove themselves, and instances reset with the engine.
#include <gtest/gtest.h>

#include "foundation/KeepAcrossScenes.h"
#include "foundation/Singleton.h"
#include "platform/scene/Instantiate.h"
#include "support/TestSupport.h"

namespace lb {
namespace {

// Runs a component that counts its OnInit calls through real scene loads and an engine restart.
// LoadScene takes a callback that builds the new scene, and the tests call Step before they look
// at the result. The counter is static, so it outlives every instance and the engine itself; the
// fixture therefore clears it before each test.
class Service : public Singleton<Service> {
public:
    LB_OBJECT(Service, Singleton<Service>)
    void OnInit() override { ++inits; }
    static inline int inits = 0;
};

class SingletonTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Service::inits = 0;
    }
};

TEST_F(SingletonTest, ALaterCopyDestroysItselfBeforeItsOnInit) {
    GameObject* first = engine().scene().CreateGameObject("First");
    Service* s = first->AddComponent<Service>();
    EXPECT_EQ(Service::Instance(), s);
    EXPECT_EQ(Service::inits, 1);

    // Shows that the callback ran at all; without it the check inside the callback could be
    // skipped unnoticed.
    bool loaded = false;
    engine().LoadScene([&] {
        loaded = true;
        GameObject* copy = engine().scene().CreateGameObject("Copy");
        copy->AddComponent<Service>();
        EXPECT_TRUE(copy->IsDestroyed());
    });
    Step();
    ASSERT_TRUE(loaded);
    Step();
    EXPECT_EQ(Service::Instance(), s) << "the first instance survives the scene change and keeps serving";
    EXPECT_EQ(Service::inits, 1);
    EXPECT_EQ(engine().scene().Find("Copy"), nullptr);
}

TEST_F(SingletonTest, TheInstanceReadsEmptyOnceItsObjectIsGone) {
    engine().scene().CreateGameObject("S")->AddComponent<Service>();
    ASSERT_TRUE(Service::Instance());
    StopEngine();
    EXPECT_EQ(Service::Instance(), nullptr) << "a new engine (the next test) starts without instances";
    StartEngine();
    Service* again = engine().scene().CreateGameObject("S")->AddComponent<Service>();
    EXPECT_EQ(Service::Instance(), again);
    // The count spans both engines: one OnInit before StopEngine and one after StartEngine, since
    // SetUp clears it only once per test.
    EXPECT_EQ(Service::inits, 2);
}

TEST_F(SingletonTest, KeepAcrossScenesKeepsItsWholeRoot) {
    GameObject* root = engine().scene().CreateGameObject("Root");
    // The component sits on the child, so an unchanged parent after the load shows that the root
    // was kept along with it.
    engine().scene().CreateGameObject("Leaf", root)->AddComponent<KeepAcrossScenes>();
    engine().LoadScene([] {});
    Step();
    EXPECT_EQ(engine().scene().Find("Root/Leaf")->parent(), root);
}

}  // namespace
}  // namespace lb
