// The find-object levels played with real touches: the boy who drops his key when tilted far enough, keys
// tried on the target under the finger, decoys that snap back, and the clothing taken out of a picture.
#include <gtest/gtest.h>

#include <cmath>

#include "levels/puzzle/CanvasPuzzleFixture.h"
#include "levels/puzzle/FindObject.h"
#include "levels/puzzle/FindTarget.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Image.h"

namespace lb::test {
namespace {

// Fingers are sent through the frame loop to a level where a boy must be tilted to drop his key,
// and to one where clothing is taken out of a picture. For the boy, an angle is turned into a
// finger position around his feet. DropKey brings the level to the point where the key lies on the
// floor and the log is empty, and the key is then dragged onto doors or nothing. Sounds, positions
// and colliders are checked at once, but Won only after a wait, since the win comes later than the
// drop.
constexpr float kRad = 3.14159265f / 180.0f;

class FindObjectTest : public CanvasPuzzleTest {
protected:
    void SetUp() override {
        CanvasPuzzleTest::SetUp();
        Start("find.json");
        boy = Find("Boy");
        key = Find("Boy/Key");
    }

    /// Where the boy stands (his pivot, at his feet).
    static constexpr Vec2 kFeet{-300, -400};
    /// A finger 200 units from his feet, `degrees` from straight up (positive: to his left).
    static Vec2 Towards(float degrees) {
        // Zero degrees is straight above his feet, at (-300, -200). The minus on the sine makes
        // positive angles lean left: 90 degrees gives (-500, -400).
        return kFeet + Vec2{-std::sin(degrees * kRad), std::cos(degrees * kRad)} * 200;
    }
    /// Grabs him in the middle, pulls towards `degrees` and lets go.
    void Tilt(float degrees) { Drag(MiddleOf(boy), Towards(degrees)); }
    // The angle is signed, as in Towards, so a tilt to his right is expected as a negative number.
    float Angle() const { return boy->transform()->eulerAngles().z; }
    bool KeyPickable() const { return key->GetComponent<Collider2D>()->enabled(); }
    bool BoyGrabbable() const { return boy->GetComponent<Collider2D>()->enabled(); }
    /// The key dropped by a tilt to his right, landed.
    void DropKey() {
        // 70 degrees is past the 60 at which the key drops, and 0.6 s is enough for it to land.
        // The log is cleared afterwards so that tests count only what the key does next.
        Tilt(-70);
        Wait(0.6f);
        log_.Clear();
    }

    GameObject* boy = nullptr;
    GameObject* key = nullptr;
};

struct TiltCase {
    float degrees;
    bool drops;
};

class BoyTiltTest : public FindObjectTest, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(BoyTiltTest, DropsHisKeyOnlyFromSixtyDegreesEitherWay) {
    const TiltCase c = GetParam();
    Press(MiddleOf(boy), Towards(c.degrees));
    EXPECT_NEAR(Angle(), c.degrees, 0.5f);
    // Checked while the finger still holds him: the key comes loose during the drag and does not
    // wait for the release.
    EXPECT_EQ(KeyPickable(), c.drops);
    EXPECT_EQ(key->GetComponent<Image>()->enabled(), c.drops);
    Up(Towards(c.degrees));
    EXPECT_EQ(BoyGrabbable(), !c.drops);
    // A dropped key hangs under the level instead of the boy, so his turn back upright does not
    // carry it along.
    EXPECT_EQ(key->parent() == level, c.drops);
    if (c.drops) {
        const float x = At(key).x;
        Wait(0.6f);
        // His feet are at y -400, so the key comes to rest at -500.
        EXPECT_NEAR(At(key).y, kFeet.y - 100, 0.5f) << "1 distanceDrop below his feet";
        EXPECT_NEAR(At(key).x, x, 0.01f);
    }
    EXPECT_EQ(Played("CLICK_WRONG") + Played("CLICK_RIGHT"), 0) << "letting go of him makes no sound";
}

// 57 and 63 lie on either side of the 60 degree limit, with a margin wider than the 0.5 degree
// tolerance on the angle. 150 shows that there is no upper limit nearby.
INSTANTIATE_TEST_SUITE_P(Angles, BoyTiltTest,
                         ::testing::Values(TiltCase{45, false}, TiltCase{-45, false}, TiltCase{57, false},
                                           TiltCase{-57, false}, TiltCase{63, true}, TiltCase{-63, true},
                                           TiltCase{150, true}));

TEST_F(FindObjectTest, LetGoHeTurnsBackUprightOverThreeSecondsAndCanBeGrabbedAgain) {
    Tilt(45);
    Wait(1.5f);
    // Halfway through the three seconds he must be clearly on his way, neither still at 45 nor
    // already upright.
    EXPECT_GT(Angle(), 10);
    EXPECT_LT(Angle(), 35);
    Wait(1.6f);
    EXPECT_NEAR(Angle(), 0, 0.01f);
    EXPECT_TRUE(BoyGrabbable());
    Tilt(-63);
    EXPECT_TRUE(KeyPickable());
}

TEST_F(FindObjectTest, GrabbingHimWhileHeTurnsBackStopsTheTurnWhereItIs) {
    Tilt(45);
    Wait(1.0f);
    const float caught = Angle();
    // This point is only 40 units above the pivot he turns about, so the finger still finds him
    // while he leans.
    Down(kFeet + Vec2{0, 40});
    Wait(1.0f);
    EXPECT_NEAR(Angle(), caught, 0.01f) << "a resting finger makes no drag, and the turn back has stopped";
    Up(kFeet + Vec2{0, 40});
}

TEST_F(FindObjectTest, TheKeyDropsOnceAndAfterwardsTheBoyCannotBeGrabbed) {
    Press(MiddleOf(boy), Towards(70));
    // Read at the moment of the drop, with the finger still down. The swing to the other side
    // passes the limit again and must not move the key.
    const float droppedX = At(key).x;
    MoveTo(Towards(0));
    MoveTo(Towards(-70));
    EXPECT_EQ(At(key).x, droppedX) << "swinging him again drops nothing more";
    Up(Towards(-70));
    // The turn back takes three seconds, so he stands still by now and any change of angle would
    // come from the drag below.
    Wait(3.5f);
    const float upright = Angle();
    Drag(MiddleOf(boy), Towards(80));
    EXPECT_NEAR(Angle(), upright, 0.01f);
}

TEST_F(FindObjectTest, AKeyCaughtWhileItFallsStaysWithTheFinger) {
    Tilt(-70);
    // Caught straight after the release, before the fall has run its time. The wait below would
    // let a fall that was still running pull the key away from the finger.
    Down(At(key));
    const Vec2 held{0, 0};
    MoveTo(held);
    Wait(0.6f);
    EXPECT_EQ(At(key), held);
    Up(held);
}

struct KeyDrop {
    const char* target;  // an object of the level, or "" for the empty middle of the floor
    bool wins;
    int right, wrong;
};

class KeyDropTest : public FindObjectTest, public ::testing::WithParamInterface<KeyDrop> {};

TEST_P(KeyDropTest, IsTriedOnTheTargetUnderTheFinger) {
    const KeyDrop c = GetParam();
    DropKey();
    const Vec2 to = *c.target ? CentreOf(Find(c.target)) : Vec2{0, 0};
    DragTo(key, to);
    EXPECT_EQ(Played("CLICK_RIGHT"), c.right);
    EXPECT_EQ(Played("CLICK_WRONG"), c.wrong);
    // A key that wins is not checked for its place, only one that failed.
    if (!c.wins) {
        EXPECT_EQ(At(key), to) << "a key that opens nothing stays where it was dropped";
    }
    Wait(1.2f);
    EXPECT_EQ(Won(), c.wins);
}

INSTANTIATE_TEST_SUITE_P(Targets, KeyDropTest,
                         ::testing::Values(KeyDrop{"", false, 0, 1}, KeyDrop{"Door", true, 1, 0},
                                           KeyDrop{"WrongDoor", false, 0, 1}));

TEST_F(FindObjectTest, TheRightDoorHidesItselfAndTheWrongDoorPulsesItsMarkEveryTime) {
    DropKey();
    GameObject* mark = Find("WrongDoor/Mark");
    // The key stays on the wrong door after the first try, so the second drag starts and ends
    // there. The mark must pulse again all the same.
    for (int attempt = 0; attempt < 2; ++attempt) {
        DragTo(key, CentreOf(Find("WrongDoor")));
        EXPECT_TRUE(mark->activeSelf()) << "attempt " << attempt;
        Wait(1.2f);
        EXPECT_FALSE(mark->activeSelf()) << "attempt " << attempt;
    }
    EXPECT_EQ(Played("CLICK_WRONG"), 2);
    DragTo(key, CentreOf(Find("Door")));
    EXPECT_FALSE(Find("Door")->activeSelf());
    Wait(1.2f);
    EXPECT_TRUE(Won());
}

TEST_F(FindObjectTest, ADecoyIsWrongAsSoonAsItIsPickedAndGoesHomeWhereverItIsLetGo) {
    GameObject* decoy = Find("Decoy");
    const Vec2 home = Anchored(decoy);
    Down(CentreOf(decoy));
    // The sound comes with the press, before any movement. The count is still 1 after the release
    // on the door, so the door does not judge the decoy.
    EXPECT_EQ(Played("CLICK_WRONG"), 1);
    const Vec2 door = CentreOf(Find("Door"));
    MoveTo(door);
    EXPECT_EQ(At(decoy), door);
    Up(door);
    EXPECT_EQ(Anchored(decoy), home);
    EXPECT_EQ(Played("CLICK_WRONG"), 1);
    EXPECT_EQ(Played("CLICK_RIGHT"), 0);
    Wait(1.2f);
    EXPECT_FALSE(Won());
}

TEST_F(FindObjectTest, ADraggedPieceStaysInsideThePlayArea) {
    DropKey();
    Down(At(key));
    MoveTo({0, 900});
    // The centre stops half the key's height, 25, short of the edge at 700, so the whole key stays
    // inside. At the left edge its half width of 50 gives -450 in the same way.
    EXPECT_EQ(At(key), (Vec2{0, 700 - 25}));
    MoveTo({-900, -900});
    EXPECT_EQ(At(key), (Vec2{-500 + 50, -700 + 25}));
    Up({-900, -900});
}

class ClothesTest : public CanvasPuzzleTest {
protected:
    void SetUp() override {
        CanvasPuzzleTest::SetUp();
        Start("clothes.json");
    }
};

TEST_F(ClothesTest, PickingTheClothingChangesThePictureAtOnceEvenWhenDroppedElsewhere) {
    GameObject* bra = Find("Bra");
    Image* girl = Get<Image>("Girl");
    const Sprite* unworn = bra->GetComponent<Lv19Bra>()->spriteGirlUnBra.Get();
    ASSERT_TRUE(unworn);
    Down(CentreOf(bra));
    EXPECT_EQ(girl->sprite.Get(), unworn);
    // The picture has already changed, but the clothing itself must stay visible because it is now
    // in the player's hand.
    EXPECT_TRUE(bra->GetComponent<Image>()->enabled());
    MoveTo({0, 400});
    Up({0, 400});
    EXPECT_EQ(Played("CLICK_WRONG"), 1);
    EXPECT_EQ(girl->sprite.Get(), unworn);
    EXPECT_EQ(At(bra), (Vec2{0, 400}));
}

TEST_F(ClothesTest, TheZombieTakesTheClothingStopsTheInputAndWins) {
    GameObject* bra = Find("Bra");
    DragOnto(bra, Find("Zombie"));
    // The clothing does not stay where the finger let go: it snaps to the place of the object
    // Worn.
    EXPECT_EQ(Anchored(bra), Anchored(Find("Worn")));
    EXPECT_FALSE(Get<FindObjectInput>("Input")->isActive);
    EXPECT_EQ(Played("CLICK_RIGHT"), 1);
    Wait(1.2f);
    EXPECT_TRUE(Won());
}

TEST_F(ClothesTest, TheDoorOpensAndWinsWithTheRightSoundTwice) {
    DragOnto(Find("Bra"), Find("Door"));
    EXPECT_TRUE(Find("DoorOpen")->activeSelf());
    for (const char* hidden : {"Door", "Curtains", "Shadow"})
        EXPECT_FALSE(Find(hidden)->activeSelf()) << hidden;
    EXPECT_EQ(Played("CLICK_RIGHT"), 2) << "the door's and the handler's";
    Wait(1.2f);
    EXPECT_TRUE(Won());
}

TEST_F(ClothesTest, ADecoyDroppedOnTheZombieGoesHome) {
    GameObject* sword = Find("Sword");
    const Vec2 home = Anchored(sword);
    DragOnto(sword, Find("Zombie"));
    EXPECT_EQ(Anchored(sword), home);
    // One wrong sound covers both the pick and the drop, and the zombie adds no right one.
    EXPECT_EQ(Played("CLICK_WRONG"), 1);
    Wait(1.2f);
    EXPECT_FALSE(Won());
}

}  // namespace
}  // namespace lb::test
