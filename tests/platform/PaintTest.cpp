// The texture-painting facility: running counts against full recounts, strokes under fingers, the undo and
// the finger-up event, through the real frame loop.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/input/InputSystem.h"
#include "platform/paint/PaintableTexture.h"
#include "platform/paint/PixelCounter.h"
#include "platform/paint/ScreenPainter.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TestSupport.h"

namespace lb {
namespace {
using K = InputEvent::Kind;

/// Remembers the fingers it was offered.
class HookPainter : public ScreenPainter {
public:
    LB_OBJECT(HookPainter, ScreenPainter)
    std::vector<int> offered;
    // The override records the id and nothing else, so a test can tell being offered a finger
    // apart from painting with it.
    void HandleFingerCustom(const PaintFinger& finger) override { offered.push_back(finger.id); }
};

// The tests place pictures on one shared canvas and drive them with finger events through whole
// frames, or call Stroke directly. Results are judged on the texture's pixels and counts, never on
// a rendered image.
class PaintTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        canvas_ = test::MakeCanvas(engine().scene());
    }
    /// A 200 x 100 canvas-unit picture of random colours (100 x 50 pixels to paint on) at `position`.
    PaintableTexture* Picture(Vec2 position = {}, unsigned seed = 1) {
        // A fixed seed gives the same picture in each run. Alpha is random too, so pixels start on
        // both sides of whichever threshold a test picks.
        std::mt19937 rng(seed);
        std::vector<unsigned char> rgba(std::size_t(100) * 50 * 4);
        for (auto& b : rgba) b = static_cast<unsigned char>(rng() & 0xFF);
        // The vector owns the sprites while the Image is handed a raw pointer. Holding them by
        // unique_ptr keeps each Sprite at its address when the vector grows.
        sprites_.push_back(Sprite::FromPixels(100, 50, rgba));
        auto g = std::make_unique<GameObject>("Picture");
        auto rt = std::make_unique<RectTransform>();
        // Two canvas units cover one texture pixel, so canvas x -90 on a picture at the origin is
        // pixel (-90 + 100) / 2 = 5.
        rt->SetSizeDelta({200, 100});
        rt->SetAnchoredPosition(position);
        g->ReplaceTransform(std::move(rt));
        g->AddComponent<Image>()->sprite = sprites_.back().get();
        auto* texture = g->AddComponent<PaintableTexture>();
        canvas_->AddChild(std::move(g));
        return texture;
    }
    /// Window pixel (origin top left) of canvas point `c`.
    Vec2 Pixel(Vec2 c) {
        const Vec2 s = canvas_->GetComponent<Canvas>()->CanvasToScreen(c);
        // The y axis is turned over because window pixels count down from the top: on a screen 600
        // high, y 100 from the bottom becomes 500.
        return {s.x, engine().screenSize().y - s.y};
    }
    // Each call is a whole frame: the event is fed first, then Step lets the painter act on it.
    void Finger(K kind, Vec2 canvasPoint, int id = 0) {
        test::Feed(engine(), kind, Pixel(canvasPoint), id);
        Step();
    }
    // Counts pixels whose alpha is above 0 from the pixels themselves, independent of the running
    // counts. Erasing lowers it when a pixel reaches exactly 0, not when it merely fades.
    static long long Alpha(const PaintableTexture* t) { return t->Recount(0)[int(PaintChannel::Alpha)]; }

    GameObject* canvas_ = nullptr;
    std::vector<std::unique_ptr<Sprite>> sprites_;
};

TEST_F(PaintTest, RunningCountsEqualAFullRecountAfterRandomStrokes) {
    struct Case {
        float radius;
        float hardness;
        BrushMode mode;
        int threshold;
        PaintChannel channel;
        bool inverse;
    };
    // The cases reach for the ends of the ranges: thresholds 0 and 254, hardness 0 and 1, and
    // radii from a single pixel to 40 on a picture only 50 pixels high.
    const Case cases[] = {
        {1, 1, BrushMode::Erase, 127, PaintChannel::Alpha, false},
        {6, 1, BrushMode::Erase, 0, PaintChannel::Red, true},
        {6, 0.2f, BrushMode::Erase, 200, PaintChannel::Alpha, false},
        {15, 0.5f, BrushMode::Paint, 127, PaintChannel::Green, false},
        {40, 0, BrushMode::Paint, 254, PaintChannel::Blue, true},
        {3, 0.8f, BrushMode::Paint, 50, PaintChannel::Alpha, true},
    };
    unsigned seed = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE("radius " + std::to_string(c.radius) + ", threshold " + std::to_string(c.threshold));
        PaintableTexture* t = Picture({}, ++seed);
        auto* counter = t->gameObject()->AddComponent<PixelCounter>();
        counter->threshold = c.threshold;
        auto* channel = t->gameObject()->AddComponent<ChannelCounter>();
        channel->counters = {Ref<PixelCounter>(counter)};
        channel->channel = c.channel;
        channel->inverse = c.inverse;
        counter->SetEnabled(false);  // watches again with this case's threshold
        counter->SetEnabled(true);
        Brush brush;
        brush.hardness = c.hardness;
        brush.mode = c.mode;
        brush.color = {0.9f, 0.1f, 0.6f, 0.7f};
        std::mt19937 rng(seed);
        // The range reaches 20 pixels past the 100 x 50 texture on each side, so strokes also
        // start, end or run outside it and must be clipped without upsetting the counts.
        std::uniform_real_distribution<float> x(-20, 120), y(-20, 70);
        // Braces fix the evaluation order, x before y. Both draw from the same generator, so with
        // an open order the strokes could differ between compilers.
        Vec2 at{x(rng), y(rng)};
        for (int i = 0; i < 40; ++i) {
            const Vec2 to{x(rng), y(rng)};
            t->Stroke(at, to, c.radius, brush);
            // Each stroke begins where the last one ended, so its start goes over pixels that are
            // already changed. Running counts must subtract a pixel's current state there, not its
            // original one.
            at = to;
            // Checks run after strokes 9, 19, 29 and 39. An error in the running counts would
            // carry over from one check to the next.
            if (i % 10 == 9) {
                EXPECT_EQ(t->CountsAbove(c.threshold), t->Recount(c.threshold)) << "after stroke " << i;
                const long long coloured = t->Recount(c.threshold)[int(c.channel)];
                // An inverse counter reports the rest of the picture: with 5000 pixels and 1200 of
                // them above the threshold, it must say 3800.
                EXPECT_EQ(channel->Count(), c.inverse ? t->pixelCount() - coloured : coloured);
            }
        }
        // Makes sure there is something to undo, as otherwise the check after Restore would prove
        // nothing.
        EXPECT_TRUE(t->IsPainted());
        t->Restore();
        EXPECT_EQ(t->CountsAbove(c.threshold), t->Recount(c.threshold)) << "after the undo";
        // Pictures stay on the canvas until the test ends, so this one is switched off before the
        // next case puts another in the same place.
        t->gameObject()->SetActive(false);
    }
}

TEST_F(PaintTest, AFastSwipeLeavesNoGapAndOnlyTheTakenFingerPaints) {
    PaintableTexture* t = Picture();
    auto* painter = canvas_->AddComponent<ScreenPainter>();
    painter->brush.size = 10;  // canvas units: 5 texture pixels
    painter->textures = {Ref<PaintableTexture>(t)};
    Step();
    Finger(K::FingerDown, {-90, 0});
    Finger(K::FingerMove, {90, 0});  // across the picture in one frame
    Finger(K::FingerUp, {90, 0});
    // The middle row (canvas y 0 is texture row 25) is cleared from end to end.
    const std::uint32_t* px = t->pixels();
    // Canvas x -90 to 90 is pixel 5 to 95, the stretch checked here. Alpha is the top byte of a
    // pixel, and a row is 100 pixels long.
    for (int x = 5; x < 95; ++x) EXPECT_EQ(px[25 * 100 + x] >> 24, 0u) << "pixel " << x;
    // Row 5 is 20 rows from the stroke, well beyond the brush. The check also needs the seeded
    // picture to have a non-zero alpha at this pixel.
    EXPECT_NE(px[5 * 100 + 50] >> 24, 0u) << "far from the stroke nothing changed";

    painter->takesFingers = false;
    const long long before = Alpha(t);
    // Canvas y 30 lies 15 pixels from the middle row, where the first swipe erased nothing. A
    // stroke made by mistake would therefore show in the count.
    Finger(K::FingerDown, {0, 30}, 1);
    Finger(K::FingerMove, {50, 30}, 1);
    Finger(K::FingerUp, {50, 30}, 1);
    EXPECT_EQ(Alpha(t), before) << "a painter that takes no fingers paints only those handed to it";
}

TEST_F(PaintTest, AHandedOverFingerPaintsFromWhereItIsAndTheHookHearsEveryDown) {
    PaintableTexture* t = Picture();
    auto* painter = canvas_->AddComponent<HookPainter>();
    painter->takesFingers = false;
    painter->brush.size = 20;
    Step();
    Finger(K::FingerDown, {-80, 0}, 3);
    // The hook is called even though takesFingers is off, which lets a subclass decide for itself
    // which fingers to take.
    EXPECT_EQ(painter->offered, std::vector<int>{3});
    const long long untouched = Alpha(t);
    Finger(K::FingerMove, {0, 0}, 3);
    // The finger was offered but not taken, so its moves leave the picture alone.
    EXPECT_EQ(Alpha(t), untouched);
    // Just the id is filled in, so the place has to come from the finger's current state. Paint
    // must land within this call, as no frame runs before the next check.
    painter->TakeFinger({3, {}, false});
    EXPECT_LT(Alpha(t), untouched) << "painted at the finger's place now";
    // The finger went down at canvas x -80, which is pixel 10. The dot at pixel 50 is about 10
    // pixels wide and cannot reach it, so a cleared pixel here would mean a line was drawn from
    // the old place.
    EXPECT_EQ(t->pixels()[25 * 100 + 10] >> 24 != 0, true) << "not where it went down";
    Finger(K::FingerUp, {0, 0}, 3);
    painter->TakeFinger({3, {}, false});  // too late: lifted
    EXPECT_FALSE(painter->HasFinger(3));
}

TEST_F(PaintTest, TheFingerUpEventComesOnceAFrameAfterTheLiftWithTheLastStrokeCounted) {
    PaintableTexture* t = Picture();
    auto* counter = t->gameObject()->AddComponent<PixelCounter>();
    auto* painter = canvas_->AddComponent<ScreenPainter>();
    painter->brush.size = 30;
    Step();
    std::vector<long long> heard;
    // The handler reads the counter while the event is being delivered, which is what a game
    // listener deciding on progress would see.
    ScreenPainter::OnFingerUp().Add(Action<const PaintFinger&>::Bind(
        counter, [&](const PaintFinger&) { heard.push_back(counter->Count(PaintChannel::Alpha)); }));
    Finger(K::FingerDown, {-50, 0});
    EXPECT_TRUE(ScreenPainter::AnyFingerDown());
    Finger(K::FingerMove, {0, 0});
    test::Feed(engine(), K::FingerUp, Pixel({50, 0}));  // the lift moves the finger too
    Step();
    // This frame paints the last stretch, from 0 to 50, but holds the event back. Listeners hear
    // it one frame later, when the counts include that stretch.
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(ScreenPainter::AnyFingerDown()) << "until its event";
    const long long afterStroke = counter->Count(PaintChannel::Alpha);
    Step();
    ASSERT_EQ(heard.size(), 1u);
    // Equal counts show that nothing was painted between the lift's frame and the event.
    EXPECT_EQ(heard[0], afterStroke);
    EXPECT_EQ(t->CountsAbove(127), t->Recount(127));
    EXPECT_FALSE(ScreenPainter::AnyFingerDown());
    // Three more frames give a repeated event the chance to show up.
    Steps(3);
    EXPECT_EQ(heard.size(), 1u);
    // The event is static and outlives the test, while its handler refers to the local vector and
    // to a component of this scene. It must be removed before both are gone.
    ScreenPainter::OnFingerUp().Clear();
}

TEST_F(PaintTest, UndoRestoresEveryTextureAndARequiredKeyHoldsTheBrush) {
    // The pictures cover x -400 to -200 and 200 to 400, so a stroke on one cannot touch the other.
    PaintableTexture* a = Picture({-300, 0}, 3);
    PaintableTexture* b = Picture({300, 0}, 4);
    auto* painter = canvas_->AddComponent<ScreenPainter>();
    painter->brush.size = 40;
    painter->requiredKey = "Space";
    auto* undo = canvas_->AddComponent<UndoAllStrokes>();
    Step();
    const long long a0 = Alpha(a), b0 = Alpha(b);
    Finger(K::FingerDown, {-300, 0});
    Finger(K::FingerMove, {-250, 0});
    EXPECT_EQ(Alpha(a), a0) << "no key held, no paint";
    // The key press is pushed without a step of its own, so the next Finger call handles key and
    // move in the same frame. The finger is already down by then: holding the key late is enough
    // to start painting.
    engine().input().Push({K::Key, 0, {}, "Space"});
    Finger(K::FingerMove, {-200, 0});
    Finger(K::FingerUp, {-200, 0});
    // The second picture gets a tap with no move, which must leave paint as well.
    Finger(K::FingerDown, {300, 0});
    Finger(K::FingerUp, {300, 0});
    engine().input().Push({K::KeyUp, 0, {}, "Space"});
    Step();
    EXPECT_LT(Alpha(a), a0);
    EXPECT_LT(Alpha(b), b0);
    // One call undoes the strokes of both pictures. Comparing with the counts taken at the start
    // shows that the original pixels are back.
    undo->Run();
    EXPECT_EQ(Alpha(a), a0);
    EXPECT_EQ(Alpha(b), b0);
    EXPECT_FALSE(a->IsPainted());
}

}  // namespace
}  // namespace lb
