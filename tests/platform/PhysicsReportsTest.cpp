// Physics reports: trigger and collision enter, stay and exit, their order, and what a report that
// destroys or switches off something does to the reports after it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "PhysicsTestKit.h"
#include "platform/scene/Instantiate.h"

namespace lb {
namespace {

using Journal = std::vector<std::string>;

// Each ReportLog adds a line such as "Receiver.TriggerEnter(Other)" to the shared journal in order
// of delivery. Comparing the whole journal therefore checks order and absence as well as presence.
class PhysicsReportsTest : public test::PhysicsTest {};

TEST_F(PhysicsReportsTest, TriggerStaysEveryStepWhileInsideAndStopsAfterExit) {
    GameObject* handle = Object("Handle", {0, 0});
    Box(handle, {2, 2}, true);
    handle->AddComponent<test::ReportLog>();
    GameObject* item = Object("Item", {5, 0});
    // One side of the pair needs a body that is not static, since two static colliders get no
    // reports.
    Body(item, RigidbodyType2D::Kinematic);
    Box(item, {1, 1});
    item->AddComponent<test::ReportLog>();

    PhysicsStep(2);
    EXPECT_TRUE(journal.empty());

    item->transform()->SetPosition({0.5f, 0, 0});  // a drag moves the widget; the next step sees it
    PhysicsStep();
    // Enter and the first stay come in the same step. Both receivers hear the enter before either
    // hears a stay.
    EXPECT_EQ(journal, (Journal{"Handle.TriggerEnter(Item)", "Item.TriggerEnter(Handle)",
                                "Handle.TriggerStay(Item)", "Item.TriggerStay(Handle)"}));
    journal.clear();
    PhysicsStep(5);
    EXPECT_EQ(Count("Handle.TriggerStay(Item)"), 5);
    EXPECT_EQ(Count("Item.TriggerStay(Handle)"), 5);
    // Five steps with two receivers make ten lines, so nothing but the stays was reported.
    EXPECT_EQ(journal.size(), 10u);

    journal.clear();
    item->transform()->SetPosition({4, 0, 0});
    PhysicsStep();
    // The step that reports the exit carries no stay for the same pair.
    EXPECT_EQ(journal, (Journal{"Handle.TriggerExit(Item)", "Item.TriggerExit(Handle)"}));
    journal.clear();
    PhysicsStep(3);
    EXPECT_TRUE(journal.empty());
}

TEST_F(PhysicsReportsTest, TriggersSeeStaticAndSleepingBodiesAndAStaticAreaMovedByCode) {
    // A body at rest inside an area keeps reporting while it sleeps; a static area without a body that game
    // code moves onto a kinematic item finds it.
    GameObject* ground = Object("Ground", {0, -0.5f});
    Box(ground, {10, 1});
    GameObject* area = Object("Area", {0, 0.5f});
    Box(area, {3, 1}, true);
    area->AddComponent<test::ReportLog>();
    GameObject* crate = Object("Crate", {0, 0.5f});
    Body(crate);
    Box(crate, {0.5f, 0.5f});

    // The crate starts 0.25 above the ground and must land, come to rest and fall asleep. At 0.02
    // s a step, 150 steps give it three seconds.
    PhysicsStep(150);
    // Without a sleeping body the rest of this part would pass without testing anything, hence the
    // assertion.
    ASSERT_TRUE(crate->GetComponent<Rigidbody2D>()->IsSleeping());
    journal.clear();
    PhysicsStep(3);
    EXPECT_EQ(Count("Area.TriggerStay(Crate)"), 3);

    GameObject* slot = Object("Slot", {-8, 5});
    Box(slot, {1, 1}, true);
    slot->AddComponent<test::ReportLog>();
    GameObject* piece = Object("Piece", {8, 5});
    Body(piece, RigidbodyType2D::Kinematic);
    Box(piece, {1, 1});
    PhysicsStep();
    EXPECT_EQ(Count("Slot.TriggerEnter(Piece)"), 0);
    // Slot has no body and Piece stays still, so the new overlap comes solely from moving a static
    // collider's transform.
    slot->transform()->SetPosition({8, 5.2f, 0});
    PhysicsStep();
    EXPECT_EQ(Count("Slot.TriggerEnter(Piece)"), 1);
    EXPECT_EQ(Count("Slot.TriggerStay(Piece)"), 1);
}

TEST_F(PhysicsReportsTest, ExitsComeBeforeEntersAndPairsFollowEnableOrder) {
    GameObject* a = Object("A", {0, 0});
    Box(a, {1, 1}, true);
    a->AddComponent<test::ReportLog>();
    GameObject* b = Object("B", {10, 0});
    Box(b, {1, 1}, true);
    b->AddComponent<test::ReportLog>();
    GameObject* c = Object("C", {10, 0.2f});
    Box(c, {1, 1}, true);
    c->AddComponent<test::ReportLog>();
    GameObject* item = Object("Item", {0, 0});
    Body(item, RigidbodyType2D::Kinematic);
    Box(item, {0.5f, 0.5f});
    item->AddComponent<test::ReportLog>();
    // The first step reports the item entering A. Clearing the journal afterwards leaves just the
    // reports of the move.
    PhysicsStep();
    journal.clear();

    item->transform()->SetPosition({10, 0.1f, 0});  // leaves A, enters B and C within one step
    PhysicsStep();
    // Reports go in three groups: exits, enters, stays. Within a group they go pair by pair, with
    // B before C because B was enabled first, and both receivers of a pair follow each other.
    EXPECT_EQ(journal, (Journal{"A.TriggerExit(Item)", "Item.TriggerExit(A)",
                                // B and C overlap each other too, but both are static: no report
                                "B.TriggerEnter(Item)", "Item.TriggerEnter(B)", "C.TriggerEnter(Item)",
                                "Item.TriggerEnter(C)", "B.TriggerStay(Item)", "Item.TriggerStay(B)",
                                "C.TriggerStay(Item)", "Item.TriggerStay(C)"}));
}

TEST_F(PhysicsReportsTest, ReportsReachTheBodysObjectAfterTheCollidersObject) {
    GameObject* area = Object("Area", {0, 0});
    Box(area, {4, 4}, true);
    GameObject* cart = Object("Cart", {0, 0});
    Body(cart, RigidbodyType2D::Kinematic);
    // Cart has no collider of its own and hears the trigger only through its body, after the wheel
    // that was touched.
    cart->AddComponent<test::ReportLog>();
    GameObject* wheel = Object("Wheel", {0.5f, 0}, cart);
    wheel->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
    wheel->AddComponent<test::ReportLog>();
    PhysicsStep();
    EXPECT_EQ(journal, (Journal{"Wheel.TriggerEnter(Area)", "Cart.TriggerEnter(Area)",
                                "Wheel.TriggerStay(Area)", "Cart.TriggerStay(Area)"}));
    // The collider finds its body on a parent object, and that link is what carries the reports up
    // to Cart.
    EXPECT_EQ(wheel->GetComponent<Collider2D>()->attachedRigidbody(), cart->GetComponent<Rigidbody2D>());
}

/// On its first report, runs an action.
class OnFirstReport : public Component {
public:
    LB_OBJECT(OnFirstReport, Component)
    void OnTriggerEnter2D(Collider2D* other) override {
        if (action && !done) {
            // Set before the action runs, so a further report caused by the action cannot start it
            // again.
            done = true;
            action(other);
        }
    }
    std::function<void(Collider2D*)> action;
    bool done = false;
};

TEST_F(PhysicsReportsTest, AReportThatSwitchesOffOrDestroysStopsTheLaterReports) {
    // A (enabled first) switches B's object off and destroys the log on the ball, all in its first report.
    GameObject* a = Object("A", {0, 0});
    Box(a, {2, 2}, true);
    // Added before A's log, so the action runs while that log has yet to hear the same report.
    auto* first = a->AddComponent<OnFirstReport>();
    a->AddComponent<test::ReportLog>();
    GameObject* b = Object("B", {0.5f, 0});
    Box(b, {2, 2}, true);
    b->AddComponent<test::ReportLog>();
    GameObject* ball = Object("Ball", {0.2f, 0});
    // Without gravity the ball stays inside both areas for all the steps of the test.
    Body(ball)->SetGravityScale(0);
    ball->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    auto* ballLog = ball->AddComponent<test::ReportLog>();
    // Two logs on the ball write identical lines. If the destroyed one were still called, each
    // Ball line would appear twice.
    ball->AddComponent<test::ReportLog>();
    // The action runs inside PhysicsStep, when B's enter in the same step is still to be
    // delivered. The locals it captures by reference are alive then, as the steps are run from
    // this function.
    first->action = [&](Collider2D*) {
        b->SetActive(false);
        Destroy(ballLog);
    };

    PhysicsStep();
    // A's own log still hears the report that is under way; the ball's first log was destroyed before its
    // turn, B was switched off before its enter was delivered.
    EXPECT_EQ(journal, (Journal{"A.TriggerEnter(Ball)", "Ball.TriggerEnter(A)", "A.TriggerStay(Ball)",
                                "Ball.TriggerStay(A)"}));
    journal.clear();
    PhysicsStep(2);
    EXPECT_EQ(journal, (Journal{"A.TriggerStay(Ball)", "Ball.TriggerStay(A)", "A.TriggerStay(Ball)",
                                "Ball.TriggerStay(A)"}))
        << "B never entered, so it never exits";

    // B comes back: a fresh enter. The ball is destroyed by game code: no report mentions it again.
    journal.clear();
    b->SetActive(true);
    PhysicsStep();
    // Switching B on again starts the pair afresh: its enter was never delivered earlier, and it
    // comes now although nothing has moved.
    EXPECT_EQ(Count("B.TriggerEnter(Ball)"), 1);
    journal.clear();
    Destroy(ball);
    // Destroying the ball differs from disabling a collider: A and B get no exit for it, so game
    // code cannot wait for one here.
    PhysicsStep(3);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // journal.
    EXPECT_TRUE(journal.empty()) << journal.front();
}

TEST_F(PhysicsReportsTest, ADisabledColliderExitsAtTheNextStep) {
    GameObject* area = Object("Area", {0, 0});
    auto* areaBox = Box(area, {2, 2}, true);
    area->AddComponent<test::ReportLog>();
    GameObject* item = Object("Item", {0, 0});
    Body(item, RigidbodyType2D::Kinematic);
    Box(item, {1, 1});
    item->AddComponent<test::ReportLog>();
    PhysicsStep();
    journal.clear();
    // Only the collider goes off. Its object stays active and still receives the exit, as does the
    // item.
    areaBox->SetEnabled(false);
    PhysicsStep();
    EXPECT_EQ(journal, (Journal{"Area.TriggerExit(Item)", "Item.TriggerExit(Area)"}));
    journal.clear();
    areaBox->SetEnabled(true);
    PhysicsStep();
    // Enabling it again counts as a new overlap and brings a new enter, though neither object
    // moved.
    EXPECT_EQ(Count("Area.TriggerEnter(Item)"), 1);
}

TEST_F(PhysicsReportsTest, CollisionsReportEnterStayAndExitWithContactsSeenFromTheReceiver) {
    GameObject* ground = Object("Ground", {0, -0.5f});
    auto* groundBox = Box(ground, {10, 1});
    ground->AddComponent<test::ReportLog>();
    GameObject* ball = Object("Ball", {0, 3});
    Body(ball);
    ball->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    auto* log = ball->AddComponent<test::ReportLog>();

    // Stops in the step of the first hit, so the logged collision is still that impact. A fall of
    // 2.5 m takes about 0.7 s, or 36 steps, and the limit of 100 ends the loop if no hit comes.
    for (int i = 0; i < 100 && !Count("Ball.CollisionEnter(Ground)"); ++i) PhysicsStep();
    ASSERT_EQ(Count("Ball.CollisionEnter(Ground)"), 1);
    EXPECT_EQ(Count("Ground.CollisionEnter(Ball)"), 1);
    const Collision2D& hit = log->last;
    // The collision is told from the receiver's side: collider is the ball's own, while
    // otherCollider and gameObject are the ground's.
    EXPECT_EQ(hit.collider, ball->GetComponent<Collider2D>());
    EXPECT_EQ(hit.otherCollider, groundBox);
    // The ground has a collider but no body, so receivers must expect null here.
    EXPECT_EQ(hit.otherRigidbody, nullptr);
    EXPECT_EQ(hit.gameObject, ground);
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_NEAR(hit.contacts[0].normal.y, 1.0f, 1e-4f) << "from the ground towards the ball";
    EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.05f);
    // The ball's underside starts 2.5 m up, which gives about 7 m/s on arrival. The speed after
    // the impact would be far lower, so this shows the value was taken before the contact was
    // resolved.
    EXPECT_NEAR(hit.relativeVelocity.y, std::sqrt(2 * 9.81f * 2.5f), 0.5f) << "the speed it arrived with";

    journal.clear();
    PhysicsStep(10);
    EXPECT_EQ(Count("Ball.CollisionStay(Ground)"), 10);
    journal.clear();
    // Removing the ground's collider ends the contact, and both objects hear the exit at the next
    // step.
    groundBox->SetEnabled(false);
    PhysicsStep();
    EXPECT_EQ(Count("Ball.CollisionExit(Ground)"), 1);
    EXPECT_EQ(Count("Ground.CollisionExit(Ball)"), 1);
}

TEST_F(PhysicsReportsTest, CanvasSpaceUsesCanvasUnitsAndNeverMeetsTheWorld) {
    GameObject* handle = CanvasObject("Handle", {500, 500});
    Box(handle, {100, 100}, true);
    handle->AddComponent<test::ReportLog>();
    GameObject* item = CanvasObject("Item", {900, 500});
    Body(item, RigidbodyType2D::Kinematic);
    Box(item, {50, 50});
    item->AddComponent<test::ReportLog>();
    // The same place in metres, in world space.
    GameObject* rock = Object("Rock", {5, 5});
    // Rock hangs still at 5, 5 metres, which is the handle's 500, 500 canvas units. Were the two
    // spaces mixed, the handle would report it.
    Body(rock)->SetGravityScale(0);
    Box(rock, {1, 1});
    rock->AddComponent<test::ReportLog>();

    PhysicsStep();
    EXPECT_TRUE(journal.empty());
    item->transform()->SetPosition({540, 510, 0});
    PhysicsStep();
    EXPECT_EQ(Count("Handle.TriggerEnter(Item)"), 1);
    EXPECT_EQ(Count("Handle.TriggerEnter(Rock)"), 0);
    // Half widths 50 and 25 add up to 75. At 74 apart the pair still overlaps by one unit, and at
    // 80 it has parted.
    item->transform()->SetPosition({574, 500, 0});  // 100 wide + 50 wide: touching up to 75 units apart
    PhysicsStep();
    EXPECT_EQ(Count("Handle.TriggerExit(Item)"), 0);
    item->transform()->SetPosition({580, 500, 0});
    PhysicsStep();
    EXPECT_EQ(Count("Handle.TriggerExit(Item)"), 1);

    EXPECT_TRUE(handle->GetComponent<Collider2D>()->IsCanvasSpace());
    auto* body = item->GetComponent<Rigidbody2D>();
    // Velocity is set and read in canvas units a second for a canvas body. From x 580, one step of
    // 0.02 s adds 2.
    body->SetVelocity({100, 0});
    EXPECT_NEAR(body->velocity().x, 100, 1e-3f);
    PhysicsStep();
    EXPECT_NEAR(item->transform()->position().x, 582, 1e-2f) << "100 canvas units a second for 0.02 s";
}

}  // namespace
}  // namespace lb
