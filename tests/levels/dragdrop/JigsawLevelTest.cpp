// Level 22, the jigsaw, played on its real template with finger events and physics: pieces join where they
// fit once they have flown in, joined pieces move as one, a join re-places the joined piece's whole group,
// one join per release, and one group holding every piece wins.
#include <gtest/gtest.h>

#include <string>

#include "levels/dragdrop/DragDropFixture.h"
#include "levels/dragdrop/Level22.h"
#include "platform/ui/Image.h"

namespace lb {
namespace {

constexpr float kSide = 280;  // a piece's side, and the distance between neighbours' centres

class JigsawTest : public test::DragDropTest {
protected:
    void SetUp() override {
        DragDropTest::SetUp();
        level = LoadNow();
        manager = Level22Manager::instance.Get();
        Find("Book")->SetActive(false);  // lying on piece 5: the level's content, not its rules
        Wait(0.6f);                      // the fly-in
        log_.Clear();
    }
    /// The template under the canvas, before a frame has run.
    GameObject* LoadNow() {
        std::vector<std::string> errors;
        Prefab* prefab = engine().assets().LoadPrefab("levels/main-22.json", &errors);
        EXPECT_TRUE(prefab) << (errors.empty() ? "" : errors.front());
        level = Instantiate(*prefab->root(), canvasObject);
        flow->levelItem = level->GetComponent<LevelItem>();
        return level;
    }
    GameObject* PieceObject(int id) { return Find("Piece" + std::to_string(id)); }
    Level22ItemDragAndDrop* Piece(int id) { return PieceObject(id)->GetComponent<Level22ItemDragAndDrop>(); }
    Vec2 At(int id) { return Anchored(PieceObject(id)); }
    /// Where piece `id` belongs in the picture, with piece 0 (the top left corner) at `corner`.
    static Vec2 PlaceOf(int id, Vec2 corner) {
        return corner + Vec2{float(id % 3) * kSide, -float(id / 3) * kSide};
    }
    /// Grabs piece `id` at its centre and lets go of it with its centre at `to` (plus a little, as a finger
    /// would), then lets a physics step run.
    void Put(int id, Vec2 to) {
        DragTo(PieceObject(id), to + Vec2{23, -17});
        Step();
        Step();
    }
    const std::vector<int>& GroupOf(int id) {
        static const std::vector<int> none;
        const auto it = manager->dictMerge.find(id);
        return it == manager->dictMerge.end() ? none : it->second;
    }
    /// Every pair of the ids lies as in the picture.
    void ExpectFitted(std::initializer_list<int> ids) {
        const int first = *ids.begin();
        const Vec2 corner = At(first) - PlaceOf(first, {});
        for (int id : ids) EXPECT_NEAR((At(id) - PlaceOf(id, corner)).Length(), 0, 0.01) << "piece " << id;
    }

    Level22Manager* manager = nullptr;
};

TEST_F(JigsawTest, PiecesFlyInFromTheMiddleAndJoinOnlyOnceTheyHaveLanded) {
    Boot({1080, 1920});
    LoadNow();
    manager = Level22Manager::instance.Get();
    Step();
    EXPECT_LT(At(0).Length(), 60) << "starting from the middle";
    Wait(0.25f);
    EXPECT_FALSE(manager->isMoveDone);
    // Piece 1 put where it fits beside piece 0 while they still fly: refused, however long it lies there.
    const Vec2 beside = At(0) + Vec2{kSide, 0};
    Piece(1)->SetPosition(beside);
    Steps(3);
    EXPECT_FALSE(Get<Level22Handle>("Piece0/Join1")->isDone);
    EXPECT_TRUE(GroupOf(0).empty());
    Wait(0.3f);
    EXPECT_TRUE(manager->isMoveDone);
    EXPECT_EQ(At(0), (Vec2{350, 250})) << "landed where the content put it";
}

TEST_F(JigsawTest, AGroupMovesAsOneAndIsPutBackAroundItsPieceWhenThatPieceJoinsAnother) {
    Put(4, {-300, -600});
    Put(2, {-20, -600});  // beside piece 4, but piece 5 fits there: nothing joins
    EXPECT_FALSE(Get<Level22Handle>("Piece4/Join5")->isDone);
    EXPECT_TRUE(GroupOf(4).empty());
    Put(2, {0, 280});

    Put(5, {-20, -600});
    EXPECT_EQ(At(5), At(4) + Vec2(kSide, 0)) << "snapped beside piece 4";
    EXPECT_EQ(GroupOf(4), (std::vector<int>{5}));
    EXPECT_EQ(GroupOf(5), (std::vector<int>{4}));

    const Vec2 grab = CentreOf(PieceObject(5));
    const Vec2 before4 = At(4), before5 = At(5);
    Press(grab, grab + Vec2{100, 50});
    EXPECT_TRUE(Piece(4)->isDragging) << "its group is dragged with it";
    EXPECT_EQ(At(4) - before4, At(5) - before5);
    EXPECT_EQ(At(5) - before5, (Vec2{100, 50}));

    // Let go with piece 5 on piece 2's join point for it: 5 snaps under 2, and 4 comes along beside 5.
    const Vec2 slot = At(2) + Vec2{0, -kSide};
    for (int i = 1; i <= 10; ++i)
        MoveTo(grab + Vec2{100, 50} + (slot + Vec2{15, -12} - before5 - Vec2{100, 50}) * (i / 10.0f));
    Up(grab + slot + Vec2{15, -12} - before5);
    Step();
    EXPECT_FALSE(Piece(4)->isDragging);
    ExpectFitted({2, 4, 5});
    EXPECT_EQ(GroupOf(2), (std::vector<int>{4, 5}));
    EXPECT_EQ(GroupOf(4), (std::vector<int>{5, 2}));
    EXPECT_EQ(GroupOf(5), (std::vector<int>{4, 2}));
    EXPECT_FALSE(Won());
}

TEST_F(JigsawTest, TwoGroupsJoinAsOneAndAJoinPointLeftBetweenThemLaterSnapsWithoutChangingAGroup) {
    Put(0, {-300, 600});
    Put(1, {-20, 600});
    Put(3, {-300, -600});
    Put(4, {-20, -600});
    ExpectFitted({0, 1});
    ExpectFitted({3, 4});

    // The pair 3-4 carried by piece 4 until 3 lies under 0.
    const Vec2 by = At(0) + Vec2{0, -kSide} + Vec2{20, -15} - At(3);
    Drag(CentreOf(PieceObject(4)), CentreOf(PieceObject(4)) + by);
    Step();
    ExpectFitted({0, 1, 3, 4});
    for (int id : {0, 1, 3, 4}) EXPECT_EQ(GroupOf(id).size(), 3u) << "piece " << id;
    auto* between = Get<Level22Handle>("Piece1/Join4");
    EXPECT_FALSE(between->isDone) << "the join point between 1 and 4 was not reached by the join of 0 and 3";

    // The next release anywhere (of another piece) lets it join: a plain snap, no group changes.
    const auto groups = manager->dictMerge;
    Put(5, {300, -700});
    EXPECT_TRUE(between->isDone);
    EXPECT_EQ(manager->dictMerge, groups);
    ExpectFitted({0, 1, 3, 4});
}

TEST_F(JigsawTest, ALetGoOnTwoJoinPointsJoinsOneAndTheOtherJoinsAfterTheNextDrag) {
    const Vec2 spot{300, -500};  // where piece 4 fits both under piece 1 and beside piece 3
    Put(3, spot - Vec2{kSide, 0});
    Put(1, spot + Vec2{0, kSide});
    Put(4, spot);
    auto* under1 = Get<Level22Handle>("Piece1/Join4");
    auto* beside3 = Get<Level22Handle>("Piece3/Join4");
    Wait(0.5f);
    EXPECT_EQ(int(under1->isDone) + int(beside3->isDone), 1) << "one join per release";
    EXPECT_EQ(GroupOf(4).size(), 1u);

    Put(5, {-300, 700});  // any other drag and release
    EXPECT_TRUE(under1->isDone && beside3->isDone);
    for (int id : {1, 3, 4}) EXPECT_EQ(GroupOf(id).size(), 2u) << "piece " << id;
    ExpectFitted({1, 3, 4});
}

TEST_F(JigsawTest, TheLastJoinWinsWithThePictureWholeAndNotBefore) {
    const Vec2 corner{-280, 780};
    for (int id = 0; id < 6; ++id) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Won());
        Put(id, PlaceOf(id, corner));
    }
    Wait(0.1f);
    ExpectFitted({0, 1, 2, 3, 4, 5});
    EXPECT_TRUE(Won());
    EXPECT_EQ(log_.Count("----------------:WIN level"), 1);
    EXPECT_EQ(Played("CLICK_RIGHT"), 1);
}

TEST_F(JigsawTest, AGroupDraggedAgainstThePlayAreasEdgeStopsThereWhole) {
    GameObject* area = test::MakeWidget(canvasObject, "Area", {0, 0}, {1000, 1400});
    area->GetComponent<Image>()->raycastTarget = false;
    level->GetComponent<LevelItem>()->playArea = static_cast<RectTransform*>(area->transform());
    Put(0, {-100, 400});
    Put(1, {180, 400});
    ExpectFitted({0, 1});

    Drag(CentreOf(PieceObject(1)), CentreOf(PieceObject(1)) + Vec2{-900, 0});  // piece 0 leads into the edge
    ExpectFitted({0, 1});
    EXPECT_NEAR(At(0).x - kSide / 2, -500, 0.01);
}

}  // namespace
}  // namespace lb
