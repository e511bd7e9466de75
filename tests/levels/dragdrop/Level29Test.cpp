// Level 29, the level that can be lost, on a small fixture played with finger events and physics steps:
// where she is let go decides the outcome (on the shared border too), the things that fall, the 1.5 s wait,
// and the loss shown before the level starts again.
#include <gtest/gtest.h>

#include <string>

#include "foundation/EventsKey.h"
#include "foundation/Observer.h"
#include "levels/dragdrop/DragDropFixture.h"
#include "levels/dragdrop/Level29.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Transform.h"

namespace lb {
namespace {

// Start builds the event bus and the level, and LetGoAt makes the one move that decides the game.
// Tests that play several rounds must call Boot and then Start, which also renews the woman
// pointer and her start position.
class Level29Test : public test::DragDropTest {
protected:
    void SetUp() override {
        DragDropTest::SetUp();
        Start();
    }
    /// The fixture level, with an event bus that records "BLOCK_CLICK".
    void Start() {
        auto* bus = engine().scene().CreateGameObject("Observer")->AddComponent<Observer>();
        Step();
        // Adds one only when the event carries false; an event carrying true leaves the count as
        // it was.
        bus->AddListener(EventsKey::BLOCK_CLICK, EventCallback::Bind(nullptr, [this](const EventParam& p) {
                             blocked += !ParamAsBool(p);
                         }));
        Load("level29.json");
        woman = Get<Level29ItemDragAndDrop>("Woman");
        start = Anchored(woman->gameObject());
    }
    /// Grabs her and lets go of her with her centre at x (the finger's height does not matter).
    void LetGoAt(float x) {
        const Vec2 from = CentreOf(woman->gameObject());
        // She is grabbed at her centre, so the finger's x on release is also the x of her centre.
        Drag(from, {x, from.y + 80});
    }

    Level29ItemDragAndDrop* woman = nullptr;
    Vec2 start;
    int blocked = 0;
};

TEST_F(Level29Test, WhereSheIsLetGoDecidesTheOutcomeOnTheBorderByTheSideHerCentreIsOn) {
    // The win region spans x -500..-200, the lose region -200..100; her collider is 40 wide, so at -205 and
    // -195 it lies over both.
    enum class Outcome { Win, Lose, None };
    struct Case {
        float x;
        Outcome outcome;
    };
    // At -205 her collider spans -225 to -185 and her centre is left of the border at -200, so she
    // wins; at -195 it spans -215 to -175 and she loses. At 200 it starts at 180, clear of the
    // lose region's end at 100.
    const Case cases[] = {{-350, Outcome::Win},
                          {-205, Outcome::Win},
                          {-195, Outcome::Lose},
                          {-50, Outcome::Lose},
                          {200, Outcome::None}};
    for (const Case& c : cases) {
        SCOPED_TRACE("let go at x " + std::to_string(c.x));
        Boot({1080, 1920});
        // The counter belongs to the fixture and outlives a Boot, so a loss in one case would
        // otherwise be counted in the next.
        blocked = 0;
        Start();
        GameObject* piano = Find("Piano");
        const float pianoY = Anchored(piano).y;
        LetGoAt(c.x);
        // One step lets physics report the region she lies in. The lock and the signs of a loss
        // are due at once, while the outcome itself waits 1.5 s.
        Step();
        EXPECT_NEAR(Anchored(woman->gameObject()).x, c.x, 0.01);
        EXPECT_EQ(woman->isCanDrag, c.outcome == Outcome::None) << "a region locks her at once";
        EXPECT_EQ(Get<Level29Handle>("WinRegion")->isDone, c.outcome == Outcome::Win);
        EXPECT_EQ(Get<Level29Handle>("LoseRegion")->isDone, c.outcome == Outcome::Lose);
        EXPECT_EQ(Played("CLICK_WRONG"), c.outcome == Outcome::Lose ? 1 : 0) << "the loss sounds at once";
        EXPECT_EQ(blocked, c.outcome == Outcome::Lose ? 1 : 0) << "and blocks the game screen's buttons";
        EXPECT_EQ(Find("Wrong")->activeSelf(), c.outcome == Outcome::Lose);

        // With the step above this is about 1.42 s after the release, just short of 1.5 s; the
        // 0.15 s further down carries it just past, to about 1.57 s.
        Wait(1.4f);  // the things fall meanwhile; the outcome waits
        // Both outcomes make the piano fall, so the comparison also demands that it has not
        // dropped by 100 when she lies in neither region.
        EXPECT_EQ(Anchored(piano).y < pianoY - 100, c.outcome != Outcome::None);
        EXPECT_TRUE(Find("Woman/Scared")->activeSelf());
        EXPECT_FALSE(Find("Zombie/Out")->activeSelf());
        EXPECT_FALSE(Find("Wrong")->activeSelf()) << "the pulse is over";
        EXPECT_EQ(Played("CLICK_RIGHT"), 0);
        EXPECT_FALSE(Won());

        Wait(0.15f);
        EXPECT_EQ(Find("Woman/Happy")->activeSelf(), c.outcome == Outcome::Win);
        EXPECT_EQ(Find("Woman/Out")->activeSelf(), c.outcome == Outcome::Lose);
        EXPECT_EQ(Find("Woman/Scared")->activeSelf(), c.outcome == Outcome::None);
        EXPECT_EQ(Find("Zombie/Out")->activeSelf(), c.outcome != Outcome::None);
        EXPECT_EQ(Find("Zombie/Alive")->activeSelf(), c.outcome == Outcome::None);
        switch (c.outcome) {
            case Outcome::Win:
                EXPECT_NEAR(Anchored(woman->gameObject()).y, start.y - 25, 0.01) << "she steps down 25";
                EXPECT_EQ(Anchored(Find("Zombie")), Anchored(Find("ZombieDown")));
                EXPECT_EQ(Played("CLICK_RIGHT"), 1);
                EXPECT_EQ(log_.Count("WIN"), 1);
                EXPECT_TRUE(Won());
                break;
            case Outcome::Lose:
                EXPECT_EQ(Anchored(woman->gameObject()), Anchored(Find("WomanDown")));
                EXPECT_FALSE(log_.Has("Lose")) << "the loss stays on screen first";
                // Brings the time to about 2.92 s, and the 0.15 s below to about 3.07 s. The loss
                // is thus reported some 1.5 s after it was shown, and until then the level must
                // not be replaced.
                Wait(1.35f);
                EXPECT_TRUE(flow->levelItem) << "still the same copy";
                Wait(0.15f);
                EXPECT_EQ(log_.Count("Lose"), 1);
                EXPECT_EQ(Played("UI_FAIL"), 1) << "the level flow took the loss";
                EXPECT_FALSE(Won());
                break;
            case Outcome::None:
                // Runs to more than 3.5 s after the release, beyond the times at which a win or a
                // loss would have been announced.
                Wait(2);
                EXPECT_EQ(Played("CLICK_RIGHT") + Played("CLICK_WRONG"), 0);
                EXPECT_FALSE(log_.Has("Lose"));
                EXPECT_EQ(Anchored(piano).y, pianoY) << "nothing falls";
                break;
        }
    }
}

TEST_F(Level29Test, InALossSheFallsUnderPhysicsAndWhatFallsGetsBoxesHalfItsSize) {
    GameObject* piano = Find("Piano");
    // The piano has no body until she is let go in a region, which is why nothing can fall before
    // that.
    EXPECT_FALSE(piano->GetComponent<Rigidbody2D>());
    LetGoAt(-50);
    Step();
    auto* box = piano->GetComponent<BoxCollider2D>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->size(), (Vec2{200, 100}));
    ASSERT_TRUE(piano->GetComponent<Rigidbody2D>());
    EXPECT_EQ(piano->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_EQ(woman->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Dynamic);
    // Read one step after the release, when her body is already dynamic, so the drop below
    // measures the fall alone.
    const float y = Anchored(woman->gameObject()).y;
    Wait(0.5f);
    EXPECT_LT(Anchored(woman->gameObject()).y, y - 10) << "she drops onto the ground";
    // About 2 s after the release: the outcome has been shown at 1.5 s, but the level has not yet
    // been started again, so the woman pointer still refers to this copy.
    Wait(1.5f);
    EXPECT_EQ(woman->transform()->localEulerAngles().z, 0) << "she lies as drawn";
}

TEST_F(Level29Test, SheFollowsTheFingerSidewaysOnlyAndNotOnceLocked) {
    // The second screen has the same shape at twice the size, so a drag that mixed up pixels and
    // canvas units would move her by the wrong distance there.
    for (Vec2 screen : {Vec2{1080, 1920}, Vec2{2160, 3840}}) {
        SCOPED_TRACE("screen " + std::to_string(int(screen.x)));
        Boot(screen);
        Start();
        const Vec2 from = CentreOf(woman->gameObject());
        // The finger also rises by 150, which must leave her height exactly as it was.
        Press(from, from + Vec2{-100, 150});
        EXPECT_NEAR(Anchored(woman->gameObject()).x, start.x - 100, 0.01) << "under the finger at any scale";
        EXPECT_EQ(Anchored(woman->gameObject()).y, start.y);
        Up(from + Vec2{-100, 150});
        Step();
        EXPECT_TRUE(woman->isCanDrag) << "between the regions she stays free";

        LetGoAt(-350);
        Step();
        const Vec2 locked = Anchored(woman->gameObject());
        // Would carry her from -350 to -50, into the lose region, if she were not locked. It has
        // to finish within the 1.5 s wait, because the win then lowers her by 25 and the exact
        // comparison would fail.
        Drag(CentreOf(woman->gameObject()), CentreOf(woman->gameObject()) + Vec2{300, 0});
        EXPECT_EQ(Anchored(woman->gameObject()), locked);
    }
}

}  // namespace
}  // namespace lb
