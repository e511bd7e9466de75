// The UI feedback effects: the button's press and click feel and sound, the tutorial hand's loop, the
// camera fitted to the screen's width and the frame-time overlay.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "foundation/AudioConfig.h"
#include "foundation/AudioManager.h"
#include "foundation/FoundationTypes.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/AssetDatabase.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/EngineTypes.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeInfo.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "support/TestSupport.h"
#include "ui/CameraMatchSize.h"
#include "ui/DisplayFps.h"
#include "ui/HandTutorial.h"
#include "ui/UIButtonEffect.h"
#include "ui/UiTypes.h"

namespace lb {
namespace {

// The registry is built once, on the first call, and then shared by the tests of this file. Each
// test starts its own engine and hands it only a pointer, so the registry must outlive them all;
// the static local guarantees that.
const TypeRegistry& Types() {
    static TypeRegistry r = [] {
        TypeRegistry t;
        RegisterEngineTypes(t);
        RegisterFoundationTypes(t);
        RegisterUiTypes(t);
        return t;
    }();
    return r;
}

// Sets the engine up with the types of all three layers. SetUp replaces the base version instead
// of calling it, so the engine is started once; StartEngine still fills in the content folder and
// the dummy sound driver.
class EffectsTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineOptions o;
        o.types = &Types();
        StartEngine(o);
    }
};

// --- UIButtonEffect ------------------------------------------------------------------------------------

class ButtonEffectTest : public EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        GameObject* g = engine().scene().CreateGameObject("AudioManager");
        // Switched off while its components are added, so that the manager has its config and
        // music source by the time activation runs it.
        g->SetActive(false);
        auto* music = g->AddComponent<AudioSource>();
        auto* audio = g->AddComponent<AudioManager>();
        audio->audioConfig = engine().assets().Load<AudioConfig>("config/AudioConfig.json");
        audio->musicSource = music;
        g->SetActive(true);

        GameObject* canvas = test::MakeCanvas(engine().scene());
        widget = test::MakeWidget(canvas, "Play", {0, 0}, {300, 120});
        // Scaled before the effect is added, because the effect takes its defaultScale from the
        // widget: the tests expect 1.2 there, not 1.
        widget->transform()->SetLocalScale(rest);
        button = widget->AddComponent<Button>();
        effect = widget->AddComponent<UIButtonEffect>();
        // Stands for a screen's own click handler, to show that the effect's handling runs beside
        // it and does not replace it.
        button->onClick.Add(Action<>::Bind(nullptr, [this] { ++clicks; }));
        Step();
    }
    /// The 1080x1920 canvas is drawn at its own size, so its centre is pixel (540, 960).
    void Down() { test::Feed(engine(), InputEvent::Kind::FingerDown, {540, 960}); }
    // Released on the pixel that was pressed, so press and release together make a click.
    void Up() { test::Feed(engine(), InputEvent::Kind::FingerUp, {540, 960}); }
    Vec3 Scale() const { return widget->transform()->localScale(); }
    // The driver is silent, so a click sound is recognised by the line it logs at Info level.
    int ClickSounds() const { return log_.Count("Play sound fx:UI_CLICK_BUTTON", LogLevel::Info); }

    // z differs from x and y on purpose. A fixed step of 0.05 gives 1.15 and 0.95, while scaling
    // by a factor would turn 1.2 into 1.15 but 1 into about 0.958, which the 1e-5 tolerance
    // rejects.
    const Vec3 rest{1.2f, 1.2f, 1};
    GameObject* widget = nullptr;
    Button* button = nullptr;
    UIButtonEffect* effect = nullptr;
    int clicks = 0;
};

TEST_F(ButtonEffectTest, PressingShrinksByAFixedStepAndReleasingRestoresTheRestScaleAtOnce) {
    EXPECT_EQ(effect->defaultScale, rest);
    EXPECT_EQ(effect->button.Get(), button);
    Down();
    // Five frames, about 0.083 s, are enough for the shrink to reach its end.
    Steps(5);
    EXPECT_NEAR(Scale().x, 1.15f, 1e-5);
    EXPECT_NEAR(Scale().y, 1.15f, 1e-5);
    EXPECT_NEAR(Scale().z, 0.95f, 1e-5);

    Up();
    Step();
    // Compared exactly: the release must assign the stored scale, not come close to it through a
    // tween.
    EXPECT_EQ(Scale(), rest) << "released: the rest scale, before the click's kick has begun";
    EXPECT_EQ(clicks, 1) << "the screen's own handler runs as well";
    EXPECT_EQ(ClickSounds(), 1);
    Step();
    Step();
    EXPECT_NE(Scale(), rest) << "the kick swings the scale";
    Steps(10);
    EXPECT_EQ(Scale(), rest) << "and settles exactly at the rest scale";
    // The scale alone could look settled while a tween still runs, so the transform must also have
    // none left.
    EXPECT_FALSE(Tweens::IsTweening(widget->transform()));
}

TEST_F(ButtonEffectTest, AQuickReleaseDuringTheKickStillLandsOnTheRestScale) {
    Down();
    Step();
    Up();
    // One frame takes the release, the next two move the kick away from rest, as in the test
    // above.
    Steps(3);  // the kick is under way
    // A precondition: if the kick were not visible here, the checks below would prove nothing.
    ASSERT_NE(Scale(), rest);
    // Pressed again and let go off the button one frame later, before the shrink has run its course.
    Down();
    Step();
    // The button reaches 60 x 1.2 = 72 px below its centre, to about y 1032, so y 1400 is well
    // outside it and the release is no click.
    test::Feed(engine(), InputEvent::Kind::FingerMove, {540, 1400});
    test::Feed(engine(), InputEvent::Kind::FingerUp, {540, 1400});
    Step();
    EXPECT_EQ(Scale(), rest);
    // As long as the kick needs to settle in the test above, and longer than the shrink, so a
    // tween left running would have shown itself or ended elsewhere.
    Steps(12);
    EXPECT_EQ(Scale(), rest) << "neither the shrink nor the kick goes on after the release";
    EXPECT_EQ(clicks, 1) << "let go off the button: no second click";
}

TEST_F(ButtonEffectTest, WithoutEffectTheScaleNeverMovesButTheClickStillSounds) {
    effect->hasEffect = false;
    // The second round shows that the first click left nothing behind that moves the scale or
    // silences the sound.
    for (int i = 0; i < 2; ++i) {
        Down();
        Steps(3);
        EXPECT_EQ(Scale(), rest);
        Up();
        // Checked after each frame, since a kick ends at the rest scale and one check at the end
        // would miss it.
        for (int f = 0; f < 8; ++f) {
            Step();
            EXPECT_EQ(Scale(), rest);
        }
    }
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(ClickSounds(), 2);
}

// --- HandTutorial --------------------------------------------------------------------------------------

TEST_F(EffectsTest, TheHandSlidesFromStartToEndThenJumpsBackAndRepeats) {
    Transform* start = engine().scene().CreateGameObject("Start")->transform();
    Transform* end = engine().scene().CreateGameObject("End")->transform();
    start->SetPosition({-2, 1, 0});
    end->SetPosition({3, -4, 0});
    GameObject* hand = engine().scene().CreateGameObject("Hand");
    // Inactive until both points are set, because activation already places the hand: the position
    // is checked below without a frame in between.
    hand->SetActive(false);
    auto* tutorial = hand->AddComponent<HandTutorial>();
    tutorial->posStart = start;
    tutorial->posEnd = end;
    hand->SetActive(true);
    EXPECT_EQ(hand->transform()->position(), Vec3(-2, 1, 0));

    Steps(150);  // 2.5 s: on the way
    const Vec3 mid = hand->transform()->position();
    EXPECT_GT(mid.x, -2);
    EXPECT_LT(mid.x, 3);
    // 299 frames in all, about 4.98 s, one frame short of the five-second slide.
    Steps(149);
    EXPECT_NEAR(hand->transform()->position().x, 3, 0.05) << "almost at the end";
    // Frame 301 is one past the end. The slide covers 5 units in x, so x below -1.9 means the hand
    // is within the first 2% of a new slide.
    Steps(2);
    EXPECT_LT(hand->transform()->position().x, -1.9f) << "back at the start for the next slide";
    // 300 frames are one full loop, so the hand must be at the same place in the slide as before.
    Steps(300);
    EXPECT_LT(hand->transform()->position().x, -1.9f) << "and again, five seconds later";
}

// Both points stay null here; the component has to run its frames without using them.
TEST_F(EffectsTest, AHandWithoutItsPointsStaysPut) {
    GameObject* hand = engine().scene().CreateGameObject("Hand");
    hand->transform()->SetPosition({1, 1, 0});
    hand->AddComponent<HandTutorial>();
    Steps(10);
    EXPECT_EQ(hand->transform()->position(), Vec3(1, 1, 0));
}

// --- CameraMatchSize -----------------------------------------------------------------------------------

TEST_F(EffectsTest, TheCameraShowsTheSceneWidthOnEveryScreenShapeAndTheHeightOnWideOnes) {
    // The expected orthographicSize is half the visible height, in the units of sceneWidth. A
    // sceneHeight of 0 puts no demand on the height.
    struct Case {
        Vec2 screen;
        float sceneWidth, sceneHeight, orthographicSize;
    };
    // The width needs sceneWidth x screen height / screen width / 2. For 10.8 on 1200x1600 that is
    // 7.2, but a sceneHeight of 19.2 needs 9.6, and the larger value wins. On 960x540 the width
    // needs only about 3.04, so the height decides again.
    const Case cases[] = {
        {{1080, 2340}, 1080, 0, 1170},      {{1080, 1920}, 1080, 0, 960},
        {{540, 960}, 10.8f, 0, 9.6f},       {{1080, 2340}, 10.8f, 0, 11.7f},
        {{1200, 1600}, 10.8f, 0, 7.2f},     {{1080, 2340}, 10.8f, 19.2f, 11.7f},
        {{1200, 1600}, 10.8f, 19.2f, 9.6f}, {{960, 540}, 10.8f, 19.2f, 9.6f},
    };
    for (const Case& c : cases) {
        engine().SetScreenSize(c.screen);
        GameObject* g = engine().scene().CreateGameObject("Main Camera");
        auto* camera = g->AddComponent<Camera>();
        auto* fit = g->AddComponent<CameraMatchSize>();
        fit->sceneWidth = c.sceneWidth;
        fit->sceneHeight = c.sceneHeight;
        Step();
        EXPECT_NEAR(camera->orthographicSize, c.orthographicSize, 1e-3)
            << c.screen.x << "x" << c.screen.y << ", width " << c.sceneWidth << ", height " << c.sceneHeight;
        // Works back from the result to what is visible, independently of the table: 7.2 on
        // 1200x1600 shows 7.2 x 2 x 0.75 = 10.8. The 1e-3 allows for float rounding.
        const float visibleWidth = camera->orthographicSize * 2 * c.screen.x / c.screen.y;
        EXPECT_GE(visibleWidth, c.sceneWidth - 1e-3);
        EXPECT_GE(camera->orthographicSize * 2, c.sceneHeight - 1e-3);
        // Each case makes its own camera; the step after this gives the removal a frame to take
        // effect before the next one is made.
        Destroy(g);
        Step();
    }
}

TEST_F(EffectsTest, TheCameraIsFittedAgainWhenTheScreenChangesSize) {
    engine().SetScreenSize({540, 960});
    GameObject* g = engine().scene().CreateGameObject("Main Camera");
    auto* camera = g->AddComponent<Camera>();
    g->AddComponent<CameraMatchSize>()->sceneWidth = 10.8f;
    Step();
    EXPECT_NEAR(camera->orthographicSize, 9.6f, 1e-3);
    // Only the height changes, yet the fit must follow: 10.8 x 1170 / 540 / 2 = 11.7.
    engine().SetScreenSize({540, 1170});  // the window was made taller
    Step();
    EXPECT_NEAR(camera->orthographicSize, 11.7f, 1e-3);
}

// --- DisplayFps ----------------------------------------------------------------------------------------

class DisplayFpsTest : public EffectsTest {
protected:
    // Adds a real but headless display and a renderer to the engine, so the tests can read back
    // the drawn pixels.
    void SetUp() override {
        EffectsTest::SetUp();
        DisplayOptions o;
        o.headless = true;
        o.width = 400;
        o.height = 1000;  // a label 20 px tall
        display_ = std::make_unique<Display>(o);
        // A fatal failure here skips the test body but not TearDown, which therefore must cope
        // with a null renderer.
        ASSERT_TRUE(display_->ok());
        render_ = std::make_unique<RenderSystem>(*display_);
        GameObject* cam = engine().scene().CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        // White makes every drawn mark countable: a pixel that differs from white is ink.
        cam->AddComponent<Camera>()->backgroundColor = {1, 1, 1, 1};
        fps = engine().scene().CreateGameObject("DisplayFps")->AddComponent<DisplayFps>();
    }
    // The scene goes first, while renderer and display still exist. The renderer was built on a
    // reference to the display, so it goes before it, and the engine goes last.
    void TearDown() override {
        engine().scene().Clear();
        render_.reset();
        display_.reset();
        EffectsTest::TearDown();
    }
    /// Pixels of the frame that are not the white background, in rows [top, bottom).
    int Inked(int top, int bottom) {
        render_->DrawFrame();
        SDL_Surface* f = display_->ReadFrame();
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < f->w; ++x) {
                // Rows are pitch bytes apart, which may be more than 4 x width. Alpha is ignored.
                const auto* p = static_cast<const Uint8*>(f->pixels) + y * f->pitch + x * 4;
                if (p[0] != 255 || p[1] != 255 || p[2] != 255) ++n;
            }
        // The surface from ReadFrame belongs to the caller.
        SDL_FreeSurface(f);
        return n;
    }

    std::unique_ptr<Display> display_;
    std::unique_ptr<RenderSystem> render_;
    DisplayFps* fps = nullptr;
};

TEST_F(DisplayFpsTest, ItStartsSwitchedOffAndNeitherCountsNorDraws) {
    EXPECT_FALSE(fps->enabled());
    Steps(30);
    EXPECT_EQ(fps->deltaTime, 0);
    EXPECT_EQ(Inked(0, 1000), 0);
}

TEST_F(DisplayFpsTest, SwitchedOnAtSixtyFramesASecondItSettlesOnTheFrameTime) {
    fps->SetEnabled(true);
    // Game time stands still from here, so an overlay that measured scaled time would stay at 0.
    engine().clock().SetTimeScale(0);  // the frame's real duration counts, not game time
    Steps(120);
    EXPECT_NEAR(fps->deltaTime, 1.0f / 60.0f, 1e-4);
    EXPECT_EQ(fps->Text(), "16.7 ms (60 fps)");

    // The shown value has to leave 16.7 ms behind and settle again, close enough to read 40.0 with
    // one decimal.
    Steps(120, 0.04f);
    EXPECT_EQ(fps->Text(), "40.0 ms (25 fps)");
}

TEST_F(DisplayFpsTest, TheOverlayIsABlueLabelAlongTheTopTwoPercentOfTheScreen) {
    fps->SetEnabled(true);
    Steps(60);
    render_->DrawFrame();
    SDL_Surface* f = display_->ReadFrame();
    int ink = 0, outside = 0, blueish = 0;
    for (int y = 0; y < f->h; ++y)
        for (int x = 0; x < f->w; ++x) {
            const auto* p = static_cast<const Uint8*>(f->pixels) + y * f->pitch + x * 4;
            if (p[0] == 255 && p[1] == 255 && p[2] == 255) continue;
            // 2% of the 1000 px height is 20 px, so rows 0 to 19 belong to the label.
            if (y >= 20) {
                ++outside;
                continue;
            }
            ++ink;
            if (p[2] > p[0] && p[2] > p[1]) ++blueish;
        }
    SDL_FreeSurface(f);
    // Without this, an empty frame would pass the share test below, since 0 >= 0.
    EXPECT_GT(ink, 50);
    EXPECT_EQ(outside, 0);
    // At least 95% in whole numbers: 200 inked pixels need 190 with blue as the strongest channel.
    EXPECT_GE(blueish * 100, ink * 95) << "dark blue text on the white background (edges are blended)";

    // The component itself stays enabled; switching off its object alone must stop the drawing.
    fps->gameObject()->SetActive(false);
    EXPECT_EQ(Inked(0, 1000), 0) << "an inactive overlay draws nothing";
}

}  // namespace
}  // namespace lb
