// The paint-bucket levels, played on their real templates with finger events and physics: the brush takes
// the paint of the buckets it passes through, paints the animal where it is let go, and goes home; the cat
// blushes only when held before she was ever painted.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/EventsKey.h"
#include "foundation/Observer.h"
#include "levels/dragdrop/DragDropFixture.h"
#include "levels/dragdrop/Level12.h"
#include "levels/dragdrop/Level16.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Image.h"

namespace lb {
namespace {

/// The colour as bytes, rounded.
Color32 Bytes(Color c) {
    const auto b = [](float v) { return std::uint8_t(std::lround(v * 255)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

std::string Show(Color32 c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a);
}

class PaintBucketTest : public test::DragDropTest {
protected:
    void Play(int level) {
        Boot({1080, 1920});
        engine().scene().CreateGameObject("Observer")->AddComponent<Observer>();
        name = "Level" + std::to_string(level);
        Load("levels/main-" + std::to_string(level) + ".json");
        brush = Get<PaintBrush>("Brush");
        brushObject = Find("Brush");
        home = Anchored(brushObject);
        log_.Clear();
    }
    /// Where the brush's tip (its collider) is, from the centre of its picture.
    Vec2 TipOffset() const { return brushObject->GetComponent<Collider2D>()->offset(); }
    /// The middle of the object's collider, where the tip goes.
    Vec2 SpotOf(const std::string& path) {
        GameObject* g = Find(path);
        return CentreOf(g) + g->GetComponent<Collider2D>()->offset();
    }
    /// The finger takes the brush at its centre and carries its tip through `tips` in turn (ten moves
    /// each, the paint buckets' row kept clear of the path between them); it stays down at the end.
    void Carry(const std::vector<Vec2>& tips) {
        finger = CentreOf(brushObject);
        Down(finger);
        for (Vec2 tip : tips) {
            const Vec2 to = tip - TipOffset();
            const Vec2 above{finger.x, std::max(finger.y, -40.0f)};
            const Vec2 over{to.x, std::max(to.y, -40.0f)};
            for (Vec2 leg : {above, over, to}) {
                const Vec2 from = finger;
                for (int i = 1; i <= 10; ++i) MoveTo(from + (leg - from) * (float(i) / 10));
                finger = leg;
            }
        }
    }
    /// One drag of the brush through `tips`, let go at the last.
    void Stroke(const std::vector<Vec2>& tips) {
        Carry(tips);
        Up(finger);
    }
    Color32 Painted(const std::string& image) { return Bytes(Get<Image>(image)->color); }

    std::string name;
    PaintBrush* brush = nullptr;
    GameObject* brushObject = nullptr;
    Vec2 home;
    Vec2 finger;
};

TEST_F(PaintBucketTest, TheBrushTakesThePaintOfTheLastBucketItPassedAndShowsIt) {
    struct Case {
        int level;
        std::vector<const char*> buckets;
        AnswerType loaded;
        Color32 shown;
    };
    const Case cases[] = {
        {12, {"BucketGreen"}, AnswerType::GreenPaintBucket, {104, 231, 91, 255}},
        {12, {"BucketRed", "BucketBlue"}, AnswerType::BluePaintBucket, {68, 195, 255, 255}},
        {12, {"BucketBlue", "BucketRed"}, AnswerType::RedPaintBucket, {255, 68, 70, 255}},
        {12, {"BucketRed", "BucketBlack"}, AnswerType::BlackPaintBucket, {30, 30, 30, 255}},
        {16, {"BucketGreen", "BucketBlack"}, AnswerType::BlackPaintBucket, {0, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", last " + c.buckets.back());
        Play(c.level);
        std::vector<Vec2> tips;
        for (const char* bucket : c.buckets) tips.push_back(SpotOf(bucket));
        Stroke(tips);
        EXPECT_EQ(brush->currentColor, c.loaded);
        EXPECT_EQ(Show(Bytes(brush->image->color)), Show(c.shown));
        Wait(1);
        EXPECT_EQ(Played("CLICK_WRONG") + Played("CLICK_RIGHT"), 0) << "a bucket is no answer";
        EXPECT_FALSE(Won());
    }
}

TEST_F(PaintBucketTest, TheBrushGoesHomeAFifthOfASecondAfterEveryReleaseWhereverItIsLetGo) {
    for (int level : {12, 16}) {
        SCOPED_TRACE(level);
        Play(level);
        for (Vec2 to : {Vec2{-300, -100}, SpotOf("BucketBlue")}) {
            Stroke({to});
            const Vec2 dropped = Anchored(brushObject);
            EXPECT_GT((dropped - home).Length(), 100);
            Steps(8);  // 0.13 s
            EXPECT_EQ(Anchored(brushObject), dropped);
            Steps(2);
            EXPECT_EQ(Anchored(brushObject), home);
        }
        EXPECT_EQ(Played("CLICK_WRONG"), 0) << "no feedback of its own";

        // Taken up again before it went home: it stays under the finger until that drag ends.
        Stroke({Vec2{-300, -100}});
        Steps(3);
        const Vec2 grab = CentreOf(brushObject);
        Press(grab, grab + Vec2{0, 150});
        Wait(0.3f);
        EXPECT_NEAR((CentreOf(brushObject) - (grab + Vec2{0, 150})).Length(), 0, 0.01);
        Up(grab + Vec2{0, 150});
        Wait(0.2f);
        EXPECT_EQ(Anchored(brushObject), home);
    }
}

TEST_F(PaintBucketTest, Level12OnlyBlackPaintOnTheDogWinsAndAWrongPaintStaysOnHim) {
    struct Case {
        const char* bucket;  // null: the brush was never dipped
        Color32 dog;
    };
    const Case wrong[] = {{"BucketGreen", {104, 231, 91, 255}},
                          {"BucketBlue", {68, 195, 255, 255}},
                          {"BucketRed", {255, 68, 70, 255}},
                          {nullptr, {255, 255, 255, 255}}};
    for (const Case& c : wrong) {
        SCOPED_TRACE(c.bucket ? c.bucket : "no paint");
        Play(12);
        std::vector<Vec2> tips;
        if (c.bucket) tips.push_back(SpotOf(c.bucket));
        tips.push_back(SpotOf("Dog"));
        Carry(tips);
        Wait(0.2f);
        EXPECT_FALSE(brush->isCheck) << "not while the finger is down";
        EXPECT_EQ(Played("CLICK_WRONG"), 0);
        Up(finger);
        Step();  // a physics step has run since the release
        EXPECT_TRUE(brush->isCheck);
        EXPECT_EQ(Show(Painted("Dog/Patches")), Show(c.dog));
        EXPECT_EQ(Played("CLICK_WRONG"), 1);
        Wait(1);
        EXPECT_EQ(Played("CLICK_WRONG"), 1) << "painted once per release";
        EXPECT_FALSE(Won());

        Stroke({SpotOf("BucketBlack"), SpotOf("Dog")});
        Wait(0.1f);
        EXPECT_EQ(Show(Painted("Dog/Patches")), Show(Color32{30, 30, 30, 255}));
        EXPECT_EQ(Played("CLICK_RIGHT"), 1);
        EXPECT_TRUE(log_.Has("Win game!"));
        EXPECT_TRUE(Won());
    }
}

class Level16Test : public PaintBucketTest {
protected:
    void SetUp() override {
        PaintBucketTest::SetUp();
        Play(16);
        cat = Get<Level16Handle>("Cat");
    }
    void Hold(float seconds) {
        const Vec2 cheek = CentreOf(Find("Cat/Cheek"));
        Down(cheek);
        Wait(seconds);
        Up(cheek);
    }
    Level16Handle* cat = nullptr;
};

TEST_F(Level16Test, HoldingTheUnpaintedCatsCheekForASecondMakesHerBlushAndWins) {
    Hold(0.9f);
    Wait(1);
    EXPECT_FALSE(log_.Has("Call HANDLE===")) << "let go too soon";
    EXPECT_FALSE(Won());

    const Vec2 cheek = CentreOf(Find("Cat/Cheek"));
    Down(cheek);
    Wait(0.95f);
    EXPECT_FALSE(Won());
    Wait(0.1f);
    EXPECT_EQ(log_.Count("Call HANDLE==="), 1);
    EXPECT_TRUE(Won());
    EXPECT_EQ(Played("CLICK_RIGHT"), 1);
    EXPECT_EQ(cat->colorOfType, AnswerType::Cat);
    EXPECT_EQ(Show(Painted("Cat")), Show(Color32{240, 173, 206, 255}));
    EXPECT_EQ(Get<Image>("Cat")->sprite.Get(), cat->imgWin.Get());
    EXPECT_TRUE(Find("Hearts")->activeSelf());
    EXPECT_FALSE(Find("Shy")->activeSelf());
    Up(cheek);

    Hold(1.2f);  // once more after the win: she is pink now, so it is only the wrong answer
    EXPECT_EQ(log_.Count("Lose game"), 1);
    EXPECT_EQ(log_.Count("WIN LEVEL"), 1);
}

TEST_F(Level16Test, APaintedCatNeverBlushesInThatPlayAndTheHoldAnswersWrong) {
    Stroke({SpotOf("BucketBlack"), SpotOf("Cat")});
    Wait(0.1f);
    EXPECT_EQ(cat->colorOfType, AnswerType::BlackPaintBucket);
    EXPECT_EQ(Show(Painted("Cat")), Show(Color32{0, 0, 0, 255}));
    EXPECT_EQ(Played("CLICK_WRONG"), 1) << "every paint is wrong on her";
    Wait(0.2f);  // the brush, let go over her face, is home again

    Hold(1.2f);
    EXPECT_EQ(log_.Count("Lose game"), 1);
    EXPECT_EQ(Played("CLICK_WRONG"), 2) << "the hold is answered too";
    EXPECT_FALSE(Won());
    EXPECT_FALSE(Find("Hearts")->activeSelf());
    EXPECT_EQ(Show(Painted("Cat")), Show(Color32{0, 0, 0, 255}));
}

TEST_F(Level16Test, TheCatStopsListeningForTheHoldOnceSheIsInactive) {
    Find("Cat")->SetActive(false);
    Observer::Instance()->InvokeEvent(EventsKey::CHECK_COMPLTETD_LEVEL_16);
    EXPECT_FALSE(Won());
    EXPECT_FALSE(log_.Has("Lose game"));
}

}  // namespace
}  // namespace lb
