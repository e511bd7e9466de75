// Link-image levels played with fingers: wrong and right links, lines let go on nothing, linked questions
// that pass a press on to the one beneath, and the win.
#include <gtest/gtest.h>

#include "PuzzleFixture.h"
#include "levels/puzzle/LinkImage.h"
#include "platform/render/LineRenderer.h"

namespace lb {
namespace {

// Questions are linked to answers by dragging a line from one to the other, and the tests read the
// line's points and colours, the stored answer and the sounds. A press starts the line, each move
// carries its free end, and the release decides whether it stays. Each question keeps its own line
// and selected answer, so a failed or repeated drag can be checked against what was there before.
// The level is won once all the questions hold their right answers.
class LinkImageTest : public test::PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        ASSERT_TRUE(Load("link.json"));
    }
    LinkImageQuestion* Question(const std::string& name) { return Get<LinkImageQuestion>(name); }
    LineRenderer* Line(const std::string& name) { return Get<LineRenderer>(name); }
    LinkImageAnswer* Answer(const std::string& name) { return Get<LinkImageAnswer>(name); }
};

TEST_F(LinkImageTest, AWrongLinkStaysRedAndTheRightOneTurnsGreen) {
    Drag("A", "AnswerB");
    EXPECT_EQ(Played("CLICK_WRONG"), 1);
    EXPECT_EQ(Played("CLICK_RIGHT"), 0);
    EXPECT_EQ(Question("A")->answerSelected.Get(), Answer("AnswerB"));
    // An assertion, because the two points are read just below and must exist.
    ASSERT_EQ(Line("A")->positionCount(), 2) << "the red line stays";
    const Color red = Line("A")->startColor;
    // Only the stronger channel is compared, so the test does not depend on the exact shade.
    EXPECT_GT(red.r, red.g);
    EXPECT_NEAR((Line("A")->GetPosition(0).XY() - WorldOf("A")).Length(), 0, 1e-4);
    EXPECT_NEAR((Line("A")->GetPosition(1).XY() - WorldOf("AnswerB")).Length(), 0, 1e-4)
        << "the free end stays where the finger last was";

    // A wrong link does not lock the question: dragging from it again replaces the stored answer
    // and recolours the line.
    Drag("A", "AnswerA");
    EXPECT_EQ(Played("CLICK_RIGHT"), 1);
    EXPECT_EQ(Played("CLICK_WRONG"), 1);
    EXPECT_TRUE(Question("A")->CheckAnswer());
    const Color green = Line("A")->endColor;
    EXPECT_GT(green.g, green.r);
    EXPECT_TRUE(Line("A")->startColor == green);
    EXPECT_FALSE(Won()) << "two questions are still open";
}

TEST_F(LinkImageTest, ALineLetGoOnNothingVanishesAndTheEarlierAnswerStays) {
    // Leaves B with a wrong answer and one wrong sound. The empty drop that follows removes the
    // line but neither the answer nor the count.
    Drag("B", "AnswerA");
    Drag(WorldOf("B"), Vec2{0, -6});
    EXPECT_EQ(Line("B")->positionCount(), 0);
    EXPECT_EQ(Question("B")->answerSelected.Get(), Answer("AnswerA"));
    EXPECT_EQ(Played("CLICK_WRONG"), 1) << "letting go on nothing is silent";
}

TEST_F(LinkImageTest, WhileALineIsDrawnItsEndFollowsTheFinger) {
    Down(WorldOf("B"));
    // The press alone already gives the line both its ends, before the finger has moved.
    ASSERT_EQ(Line("B")->positionCount(), 2);
    MoveTo({0.5f, 3});
    EXPECT_NEAR((Line("B")->GetPosition(1).XY() - Vec2{0.5f, 3}).Length(), 0, 1e-3);
    EXPECT_NEAR((Line("B")->GetPosition(0).XY() - WorldOf("B")).Length(), 0, 1e-4) << "its start stays";
    Up({0.5f, 3});
}

TEST_F(LinkImageTest, ALinkedQuestionPassesAPressToTheOneBeneathAndAllRightWins) {
    Drag("A", "AnswerA");
    const int lineOfA = Line("A")->positionCount();
    // The press lands on the same spot as the first drag. A is linked rightly by now, so it lets
    // the press through to Under, and its own line must stay as it was.
    Drag(WorldOf("A"), WorldOf("AnswerUnder"));
    EXPECT_TRUE(Question("Under")->CheckAnswer()) << "the press went to the question beneath";
    EXPECT_EQ(Line("A")->positionCount(), lineOfA);
    EXPECT_TRUE(Question("A")->CheckAnswer());
    EXPECT_FALSE(Won());

    Drag("B", "AnswerB");
    EXPECT_TRUE(Won()) << "without a done mark the win comes at once";
    // One right sound for each of A, Under and B.
    EXPECT_EQ(Played("CLICK_RIGHT"), 3);
}

TEST_F(LinkImageTest, APressOnNothingDrawsNoLineAndItsReleaseLinksNothing) {
    Drag(Vec2{0, 5}, WorldOf("AnswerA"));
    for (const char* q : {"A", "Under", "B"}) {
        // A press that hits no question starts no drag, so the release on AnswerA has no question
        // to link it to.
        EXPECT_EQ(Line(q)->positionCount(), 0) << q;
        EXPECT_FALSE(Question(q)->answerSelected) << q;
    }
    EXPECT_EQ(Played("CLICK_WRONG") + Played("CLICK_RIGHT"), 0);
}

TEST_F(LinkImageTest, APressOnAWidgetOverTheLevelIsTheWidgets) {
    // A popup's panel over the whole level: the press and the release both land on it.
    test::MakeWidget(canvasObject, "Popup", {0, 0}, {1080, 1920});
    // The same drag links A rightly when nothing covers the level. Here the panel takes the press,
    // so no line is started.
    Drag("A", "AnswerA");
    EXPECT_EQ(Line("A")->positionCount(), 0);
    EXPECT_FALSE(Question("A")->answerSelected);
    EXPECT_EQ(Played("CLICK_RIGHT"), 0);
}

}  // namespace
}  // namespace lb
