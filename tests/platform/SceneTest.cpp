// Scene objects: lifecycle order, activation of subtrees, deferred destroy, handles and re-parenting.
#include <gtest/gtest.h>

#include "platform/scene/Instantiate.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "support/TestSupport.h"

namespace lb {
namespace {

// Drives game objects through creation, activation, destruction, re-parenting and scene changes,
// and compares the callbacks they get with expected lists. Recorder components append entries to
// the vector this pointer names, which the SceneTest fixture supplies for the length of a test. A
// test triggers a change, reads the list, and clears it before the next change so that each
// comparison covers one action. Changes that wait for a frame show up only after Step. The last
// test checks transform arithmetic alone, without the fixture.
std::vector<std::string>* journal = nullptr;

class Recorder : public Component {
public:
    LB_OBJECT(Recorder, Component)
    void Note(const char* what) {
        // Entries look like "A1.Awake", so objects need distinct names for a list to tell them
        // apart. With no journal set the call is dropped.
        if (journal) journal->push_back(name() + "." + what);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        // The counter always runs, but the journal entry is opt-in, so the expected lists hold
        // lifecycle calls without an Update per frame.
        if (noteUpdates) Note("Update");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    int updates = 0;
    bool noteUpdates = false;
};

class SceneTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        journal = &calls;
    }
    void TearDown() override {
        // The engine goes down first, while the journal still points at a live vector; clearing
        // the pointer afterwards keeps it from outliving the fixture's member.
        EngineTest::TearDown();
        journal = nullptr;
    }
    /// A template: Root with children A (with child A1) and B, each with a Recorder.
    std::unique_ptr<GameObject> MakeTree() {
        auto root = std::make_unique<GameObject>("Root");
        root->AddComponent<Recorder>();
        auto a = std::make_unique<GameObject>("A");
        a->AddComponent<Recorder>();
        auto a1 = std::make_unique<GameObject>("A1");
        a1->AddComponent<Recorder>();
        // A1 has to be attached before A is moved into Root, because the local pointer is empty
        // after that move.
        a->AddChild(std::move(a1));
        root->AddChild(std::move(a));
        auto b = std::make_unique<GameObject>("B");
        b->AddComponent<Recorder>();
        root->AddChild(std::move(b));
        return root;
    }
    std::vector<std::string> calls;
};

TEST_F(SceneTest, LifecycleOfATreeRunsInDocumentedOrder) {
    auto tmpl = MakeTree();
    Step();
    EXPECT_TRUE(calls.empty()) << "a template gets no lifecycle calls";

    GameObject* live = Instantiate(*tmpl);
    // Parents come before children and siblings keep their order. Each object gets Awake and
    // OnEnable together, rather than all Awakes first.
    EXPECT_EQ(calls, (std::vector<std::string>{"Root.Awake", "Root.OnEnable", "A.Awake", "A.OnEnable",
                                               "A1.Awake", "A1.OnEnable", "B.Awake", "B.OnEnable"}));
    calls.clear();
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"Root.Start", "A.Start", "A1.Start", "B.Start"}));
    // Start and the first Update fall in the same frame, since one Step has produced both.
    EXPECT_EQ(live->GetComponent<Recorder>()->updates, 1);

    calls.clear();
    live->Find("A")->SetActive(false);
    // Switching off runs children first, the reverse of switching on.
    EXPECT_EQ(calls, (std::vector<std::string>{"A1.OnDisable", "A.OnDisable"}));
    Step();
    EXPECT_EQ(live->Find("A")->GetComponent<Recorder>()->updates, 1) << "no Update while inactive";

    calls.clear();
    live->Find("A")->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"A.OnEnable", "A1.OnEnable"})) << "Awake and Start run once";

    calls.clear();
    Ref<GameObject> handle = live;
    Destroy(live);
    EXPECT_TRUE(calls.empty()) << "destroy waits for the end of the frame";
    EXPECT_TRUE(handle) << "the handle still reads the object during the frame";
    EXPECT_TRUE(live->IsDestroyed());
    Step();
    // Two full passes, each with children before their parent: the whole tree is disabled before
    // the first OnDestroy. From here the raw pointer live must not be used; only the handle can be
    // asked.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"A1.OnDisable", "A.OnDisable", "B.OnDisable", "Root.OnDisable",
                                        "A1.OnDestroy", "A.OnDestroy", "B.OnDestroy", "Root.OnDestroy"}));
    EXPECT_FALSE(handle);
    EXPECT_TRUE(handle.IsStale());
}

TEST_F(SceneTest, InactiveObjectsAwakeOnlyWhenFirstActivated) {
    auto tmpl = MakeTree();
    tmpl->Find("B")->SetActive(false);
    GameObject* live = Instantiate(*tmpl);
    // rfind with start 0 can match only at the beginning, so this tests for the prefix "B." and
    // not for a B elsewhere.
    for (const auto& c : calls) EXPECT_EQ(c.rfind("B.", 0), std::string::npos) << c;
    calls.clear();
    live->Find("B")->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"B.Awake", "B.OnEnable"}));
    calls.clear();
    Step();
    // No frame has run since Instantiate, so B, though activated later, still starts in the same
    // frame as the others.
    EXPECT_EQ(calls, (std::vector<std::string>{"Root.Start", "A.Start", "A1.Start", "B.Start"}));
}

TEST_F(SceneTest, DisabledComponentGetsNoUpdateAndAComponentAddedLiveStartsNextFrame) {
    GameObject* g = engine().scene().CreateGameObject("G");
    auto* r = g->AddComponent<Recorder>();
    // On an object already in the scene, AddComponent itself runs Awake and OnEnable, before any
    // Step.
    EXPECT_EQ(calls, (std::vector<std::string>{"G.Awake", "G.OnEnable"}));
    Steps(2);
    EXPECT_EQ(r->updates, 2);
    r->SetEnabled(false);
    Steps(2);
    EXPECT_EQ(r->updates, 2);
    r->SetEnabled(true);
    Step();
    EXPECT_EQ(r->updates, 3);
    // Disabling and enabling again must not repeat Start.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "G.Start"), 1);
}

// Destroys one object and creates another from inside its own Update, so the scene's objects
// change while the frame is still running. The flag limits creation to the first frame, and the
// victim handle reads false once the object is gone, so Destroy isn't called again.
class Spawner : public Component {
public:
    LB_OBJECT(Spawner, Component)
    void Update() override {
        if (victim) Destroy(victim.Get());
        if (!spawned) {
            spawned = true;
            GameObject* g = gameObject()->scene()->CreateGameObject("Spawned");
            child = g->AddComponent<Recorder>();
        }
    }
    Ref<GameObject> victim;
    Ref<Recorder> child;
    bool spawned = false;
};

TEST_F(SceneTest, ChangesMadeDuringUpdateAreSafe) {
    GameObject* victim = engine().scene().CreateGameObject("Victim");
    auto* vr = victim->AddComponent<Recorder>();
    GameObject* s = engine().scene().CreateGameObject("Spawner");
    auto* spawner = s->AddComponent<Spawner>();
    spawner->victim = victim;
    Step();
    ASSERT_TRUE(spawner->child);
    EXPECT_EQ(spawner->child->updates, 0) << "an object made during Update starts next frame";
    EXPECT_FALSE(spawner->victim);
    (void)vr;
    Step();
    EXPECT_EQ(spawner->child->updates, 1);
}

TEST_F(SceneTest, SetParentKeepsWorldOrLocalValues) {
    Scene& scene = engine().scene();
    GameObject* parent = scene.CreateGameObject("Parent");
    parent->transform()->SetLocalPosition({10, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 1});
    GameObject* child = scene.CreateGameObject("Child");
    child->transform()->SetLocalPosition({4, 2, 0});

    child->SetParent(parent, true);
    EXPECT_EQ(child->transform()->position(), (Vec3{4, 2, 0}));
    // World position is kept, so the local one is (4 - 10) / 2 = -3 and (2 - 0) / 2 = 1; the local
    // scale becomes 1 / 2 to cancel the parent's.
    EXPECT_EQ(child->transform()->localPosition(), (Vec3{-3, 1, 0}));
    EXPECT_EQ(child->transform()->localScale(), (Vec3{0.5f, 0.5f, 1}));

    child->SetParent(nullptr, false);
    // With false the local values stay and the world position changes instead. A null parent makes
    // the child a root, added after the existing ones.
    EXPECT_EQ(child->transform()->localPosition(), (Vec3{-3, 1, 0}));
    EXPECT_EQ(scene.roots().back().get(), child);

    // Moving an active object under an inactive one switches it off; back out switches it on.
    child->AddComponent<Recorder>();
    parent->SetActive(false);
    // Drops the entries made by adding the component, so that only the effect of the move is
    // compared.
    calls.clear();
    child->SetParent(parent, false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(calls, (std::vector<std::string>{"Child.OnDisable"}));
    // Parent is itself a root, so its parent is null and this moves the child back to the top
    // level.
    child->SetParent(parent->parent(), false);
    EXPECT_TRUE(child->activeInHierarchy());

    child->SetParent(child, false);  // refused: cycle
    EXPECT_TRUE(log_.Has("cannot be put under its own descendant"));
}

TEST_F(SceneTest, SetAsLastSiblingMovesAChildOrARootAfterItsSiblingsOnly) {
    Scene& scene = engine().scene();
    GameObject* parent = scene.CreateGameObject("Parent");
    GameObject* kids[3];
    for (int i = 0; i < 3; ++i) {
        kids[i] = scene.CreateGameObject("Kid" + std::to_string(i));
        kids[i]->SetParent(parent, false);
    }
    GameObject* other = scene.CreateGameObject("Other");

    kids[0]->SetAsLastSibling();
    // Kids 0, 1, 2 become 1, 2, 0: the others close up and keep their order.
    EXPECT_EQ(parent->child(0), kids[1]);
    EXPECT_EQ(parent->child(1), kids[2]);
    EXPECT_EQ(parent->child(2), kids[0]);
    kids[0]->SetAsLastSibling();  // already last
    EXPECT_EQ(parent->child(2), kids[0]);
    EXPECT_EQ(kids[0]->parent(), parent);

    parent->SetAsLastSibling();
    EXPECT_EQ(scene.roots().back().get(), parent);
    // Counted from the end, so roots that might stand before these two don't matter.
    EXPECT_EQ(scene.roots()[scene.roots().size() - 2].get(), other);
}

TEST_F(SceneTest, SceneChangeKeepsOnlyObjectsMarkedToSurvive) {
    Scene& scene = engine().scene();
    GameObject* kept = scene.CreateGameObject("Kept");
    GameObject* child = scene.CreateGameObject("KeptChild", kept);
    scene.DontDestroyOnLoad(child);  // marks the whole root
    Ref<GameObject> gone = scene.CreateGameObject("Gone");
    bool loaded = false;
    // The callback holds references to locals, which is fine only because the Step below runs it
    // before the test returns.
    engine().LoadScene([&] {
        loaded = true;
        scene.CreateGameObject("Fresh");
    });
    EXPECT_FALSE(loaded) << "the change waits for the end of the frame";
    Step();
    EXPECT_TRUE(loaded);
    EXPECT_FALSE(gone);
    // Kept and Fresh remain. The survivor keeps its place ahead of what the callback creates, and
    // the indexing below relies on this count.
    ASSERT_EQ(scene.roots().size(), 2u);
    EXPECT_EQ(scene.roots()[0]->name(), "Kept");
    // Comparing with the original pointer shows that the same child survived, not a copy of it.
    EXPECT_EQ(scene.Find("Kept/KeptChild"), child);
    EXPECT_EQ(scene.Find("Fresh"), scene.roots()[1].get());
}

TEST_F(SceneTest, FindObjectOfTypeSkipsInactiveObjects) {
    Scene& scene = engine().scene();
    GameObject* a = scene.CreateGameObject("A");
    a->AddComponent<Recorder>();
    GameObject* b = scene.CreateGameObject("B");
    auto* rb = b->AddComponent<Recorder>();
    // The first object made is switched off, so a search that ignored the active state could
    // return its component instead of rb.
    a->SetActive(false);
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(), rb);
    b->SetActive(false);
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(), nullptr);
}

TEST(Transform, WorldMatrixFollowsTheParentChain) {
    GameObject parent("P");
    parent.transform()->SetLocalPosition({1, 2, 0});
    parent.transform()->SetLocalEulerAngles({0, 0, 90});
    auto child = std::make_unique<GameObject>("C");
    child->transform()->SetLocalPosition({1, 0, 0});
    GameObject* c = parent.AddChild(std::move(child));
    const Vec3 p = c->transform()->position();
    // The parent's 90 degree turn takes the local (1, 0) to (0, 1); adding the parent's (1, 2)
    // gives (1, 3).
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 3, 1e-5);
    // Setting a world position has to go back through the parent: the offset (-1, -2) turned by
    // -90 degrees gives a local position of (-2, 1).
    c->transform()->SetPosition({0, 0, 0});
    const Vec3 back = c->transform()->position();
    EXPECT_NEAR(back.x, 0, 1e-5);
    EXPECT_NEAR(back.y, 0, 1e-5);
    // The child has no rotation of its own, so the 90 degrees come from the parent, and moving the
    // child must leave them alone.
    EXPECT_NEAR(c->transform()->eulerAngles().z, 90, 1e-5);
}

}  // namespace
}  // namespace lb
