// The headless renderer: where the world camera and the canvas put things, drawing order, tints, lines,
// masks, labels and emoji, checked at known pixels.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <array>
#include <cstdlib>
#include <memory>

#include "platform/content/AssetDatabase.h"
#include "platform/cut/SpriteCutter.h"
#include "platform/paint/PaintableTexture.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/text/TextStyle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "support/TestSupport.h"

namespace lb {
namespace {

using Rgb = std::array<int, 3>;

// Draws into a 200 x 400 headless display with a camera at the origin showing 4 units in height.
// World (x, y) lands on pixel (100 + 100x, 200 - 100y), y growing downwards on screen, and the
// pixel numbers in the tests follow from that. For example, world (0.5, 1) is pixel (150, 100).
class RenderTest : public test::EngineTest {
protected:
    void SetUp() override {
        // The engine has to be up first, because the camera is added to its scene further down.
        test::EngineTest::SetUp();
        DisplayOptions o;
        o.headless = true;
        o.width = 200;
        o.height = 400;
        display_ = std::make_unique<Display>(o);
        ASSERT_TRUE(display_->ok());
        render_ = std::make_unique<RenderSystem>(*display_);
        auto cam = std::make_unique<GameObject>("Main Camera");
        cam->SetTag("MainCamera");
        camera_ = cam->AddComponent<Camera>();
        camera_->orthographicSize = 2;  // 4 units tall: 100 px per unit
        camera_->backgroundColor = {0, 0, 1, 1};
        // The scene takes ownership; camera_ stays a plain pointer and is good only until the
        // scene is cleared.
        engine().scene().AddRoot(std::move(cam));
        // All 64 bytes are 255, so the sprite is opaque white and a renderer's tint comes out as
        // exactly that colour.
        white_ = Sprite::FromPixels(4, 4, std::vector<unsigned char>(4 * 4 * 4, 255));
    }
    // Takes things down in reverse: the scene's objects while the sprite and display still exist,
    // then the render system, then the display it was built on, and the engine last.
    void TearDown() override {
        engine().scene().Clear();
        render_.reset();
        display_.reset();
        test::EngineTest::TearDown();
    }
    // Adds a square one unit wide, 100 px on screen, and returns its renderer so that a test can
    // change it between frames. The scene owns the object; the renderer only points at the sprite.
    SpriteRenderer* Square(Vec3 at, Color color, int order = 0) {
        auto g = std::make_unique<GameObject>("Square");
        g->transform()->SetLocalPosition(at);
        auto* r = g->AddComponent<SpriteRenderer>();
        r->sprite = white_.get();
        r->size = {1, 1};
        r->color = color;
        r->sortingOrder = order;
        engine().scene().AddRoot(std::move(g));
        return r;
    }
    /// Draws a frame and reads the pixel at (x, y), origin top left.
    Rgb At(int x, int y) {
        // Each call moves the scene on by one frame before drawing, so reading two pixels reads
        // two frames. Changes made since the last call are visible without another step.
        Step();
        render_->DrawFrame();
        SDL_Surface* f = display_->ReadFrame();
        // Rows are pitch bytes apart, which need not equal width * 4. A pixel takes 4 bytes with
        // red, green and blue first; the fourth is ignored.
        const auto* p = static_cast<const Uint8*>(f->pixels) + y * f->pitch + x * 4;
        Rgb rgb{p[0], p[1], p[2]};
        // The surface belongs to the caller and must be freed once the values have been copied
        // out.
        SDL_FreeSurface(f);
        return rgb;
    }

    /// Draws a frame and reads all of it, row by row from the top left.
    std::vector<Rgb> Frame() {
        Step();
        render_->DrawFrame();
        SDL_Surface* f = display_->ReadFrame();
        // Pixel (x, y) ends up at index y * 200 + x. Use this and not At when many pixels must
        // come from the same frame.
        std::vector<Rgb> out;
        for (int y = 0; y < f->h; ++y)
            for (int x = 0; x < f->w; ++x) {
                const auto* p = static_cast<const Uint8*>(f->pixels) + y * f->pitch + x * 4;
                out.push_back({p[0], p[1], p[2]});
            }
        SDL_FreeSurface(f);
        return out;
    }

    // Members are destroyed in reverse order, so the render system goes before the display even
    // without the resets in TearDown.
    std::unique_ptr<Display> display_;
    std::unique_ptr<RenderSystem> render_;
    Camera* camera_ = nullptr;
    std::unique_ptr<Sprite> white_;
};

TEST_F(RenderTest, TheCameraMapsWorldUnitsToPixelsAndHigherOrdersDrawOnTop) {
    EXPECT_EQ(At(5, 5), (Rgb{0, 0, 255})) << "the camera's background";
    Square({0, 0, 0}, {1, 0, 0, 1});
    // This square covers x 100..200, so it shares 100..150 with the red one. Pixel 70 is red
    // alone, 120 lies in the overlap and 45 is left of both.
    Square({0.5f, 0, 0}, {0, 1, 0, 1}, 1);
    EXPECT_EQ(At(70, 200), (Rgb{255, 0, 0})) << "1 unit wide around the centre: x 50..150";
    EXPECT_EQ(At(120, 200), (Rgb{0, 255, 0})) << "the higher order covers the overlap";
    EXPECT_EQ(At(45, 200), (Rgb{0, 0, 255}));
    // One unit to the right shifts the picture 100 px to the left: red now covers -50..50 and
    // green 0..100. So pixel 70 turns green and 170 shows the background.
    camera_->transform()->SetLocalPosition({1, 0, -10});
    EXPECT_EQ(At(70, 200), (Rgb{0, 255, 0})) << "the camera moved right, the squares left";
    EXPECT_EQ(At(170, 200), (Rgb{0, 0, 255}));
}

TEST_F(RenderTest, APaintedPictureShowsEveryStrokeThoughOnlyWhatChangedIsUploaded) {
    auto g = std::make_unique<GameObject>("Painted");  // x 50..150, y 150..250 on screen
    auto* r = g->AddComponent<SpriteRenderer>();
    r->sprite = white_.get();
    r->size = {1, 1};
    auto* paint = g->AddComponent<PaintableTexture>();
    paint->pixelsPerUnit = 25;  // the 4-pixel sprite becomes 100 x 100: drawn at its own size
    engine().scene().AddRoot(std::move(g));
    // The pixel positions below rely on this size: at one texture pixel per screen pixel, picture
    // point (10, 10) is screen point (60, 160).
    ASSERT_EQ(paint->width(), 100);
    EXPECT_EQ(At(60, 160), (Rgb{255, 255, 255}));
    Brush brush;
    // A dab with a default brush clears the picture, so the blue background shows through. The
    // frame drawn between the two dabs matters: the second dab then arrives as a separate change
    // and must not lose the first.
    paint->Dab({10, 10}, 8, brush);
    EXPECT_EQ(At(60, 160), (Rgb{0, 0, 255})) << "the first stroke";
    paint->Dab({90, 90}, 8, brush);
    EXPECT_EQ(At(140, 240), (Rgb{0, 0, 255})) << "the second";
    EXPECT_EQ(At(60, 160), (Rgb{0, 0, 255})) << "and the first is still there";
    EXPECT_EQ(At(100, 200), (Rgb{255, 255, 255}));
    // Restore changes the whole picture at once, so both dabbed places have to be refreshed, not
    // just the one touched last.
    paint->Restore();
    EXPECT_EQ(At(60, 160), (Rgb{255, 255, 255})) << "the undo shows whole";
    EXPECT_EQ(At(140, 240), (Rgb{255, 255, 255}));
}

TEST_F(RenderTest, AHalfTransparentTintBlendsWithWhatIsBeneath) {
    Square({0, 0, 0}, {1, 0, 0, 0.5f});
    // Half of 255 is 127.5 for the red and for the blue left over from the background; the
    // tolerance of 2 allows for rounding either way.
    const Rgb c = At(100, 200);
    EXPECT_NEAR(c[0], 128, 2);
    EXPECT_NEAR(c[2], 127, 2);
}

TEST_F(RenderTest, OnlyWhollyOpaquePicturesDrawnUntintedInAlphaSkipBlending) {
    // 4x4: the left half transparent, the right half red.
    std::vector<unsigned char> rgba(4 * 4 * 4, 0);
    // Only columns 2 and 3 are filled; the others keep alpha 0. On screen a texel is 25 px wide,
    // so the clear half covers x 50..100 and the red half x 100..150.
    for (int y = 0; y < 4; ++y)
        for (int x = 2; x < 4; ++x) {
            unsigned char* p = &rgba[std::size_t(y * 4 + x) * 4];
            p[0] = 255;
            p[3] = 255;
        }
    auto half = Sprite::FromPixels(4, 4, rgba);
    SpriteRenderer* picture = Square({0, 0, 0}, {1, 1, 1, 1});
    // Were blending skipped for this picture, its clear texels would be drawn as black instead of
    // letting the blue through.
    picture->sprite = half.get();
    EXPECT_EQ(At(70, 200), (Rgb{0, 0, 255})) << "a transparent pixel shows what is beneath";
    EXPECT_EQ(At(130, 200), (Rgb{255, 0, 0}));
    picture->sprite = white_.get();
    picture->color = {1, 1, 1, 0.5f};
    const Rgb faded = At(70, 200);
    // White at half strength over blue gives 127.5 for red, while blue stays at 255 because both
    // layers have it in full.
    EXPECT_NEAR(faded[0], 128, 2) << "an opaque picture faded by its tint still blends";
    EXPECT_NEAR(faded[2], 255, 2);

    GameObject* canvas = test::MakeCanvas(engine().scene());
    // The canvas is 1080 units wide on 200 px, so this image becomes 200 x 200 px and the veil
    // below, at 540 units, covers x 50..150. Pixel 40 therefore sees only the green, pixel 100 the
    // veil over it.
    GameObject* back = test::MakeWidget(canvas, "Back", {0, 0}, {1080, 1080});
    back->GetComponent<Image>()->color = {0, 1, 0, 1};
    GameObject* veil = test::MakeWidget(canvas, "Veil", {0, 0}, {540, 540});
    veil->GetComponent<Image>()->color = {1, 0, 0, 0.5f};
    EXPECT_EQ(At(40, 200), (Rgb{0, 255, 0})) << "an opaque flat image covers";
    const Rgb veiled = At(100, 200);
    EXPECT_NEAR(veiled[0], 128, 2) << "a translucent flat image blends";
    EXPECT_NEAR(veiled[1], 127, 2);
}

TEST_F(RenderTest, ALineIsDrawnAlongItsPointsAtItsWidth) {
    auto g = std::make_unique<GameObject>("Line");
    auto* line = g->AddComponent<LineRenderer>();
    line->positions = {{-0.8f, 0, 0}, {0.8f, 0, 0}};
    // The line runs along row 200, so it fills rows 190 to 210: row 205 is inside and row 215 is
    // past the edge.
    line->startWidth = line->endWidth = 0.2f;  // 20 px
    line->startColor = line->endColor = {1, 1, 0, 1};
    engine().scene().AddRoot(std::move(g));
    EXPECT_EQ(At(100, 205), (Rgb{255, 255, 0}));
    EXPECT_EQ(At(100, 215), (Rgb{0, 0, 255})) << "outside its width";
}

/// A 32x32 white disc on transparent pixels.
std::unique_ptr<Sprite> Disc() {
    std::vector<unsigned char> rgba(32 * 32 * 4, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Measures from the middle of the pixel to the centre of the picture, with a radius of
            // 16 (16 * 16 = 256). The corner pixel gives 15.5 squared twice, 480.5, and stays
            // clear.
            const float dx = float(x) + 0.5f - 16, dy = float(y) + 0.5f - 16;
            unsigned char* p = &rgba[std::size_t(y * 32 + x) * 4];
            // Colour is white even outside the disc, so only alpha carries the shape.
            p[0] = p[1] = p[2] = 255;
            p[3] = dx * dx + dy * dy <= 256 ? 255 : 0;
        }
    return Sprite::FromPixels(32, 32, rgba);
}

TEST_F(RenderTest, MaskedSpritesShowOnlyInsideOrOnlyOutsideTheMaskShape) {
    // A red square with a transparent left half: its own transparency must survive the mask.
    std::vector<unsigned char> rgba(8 * 8 * 4, 0);
    // Columns 4 to 7 are red, which puts the red half at x 100..150 on screen.
    for (int y = 0; y < 8; ++y)
        for (int x = 4; x < 8; ++x) {
            unsigned char* p = &rgba[std::size_t(y * 8 + x) * 4];
            p[0] = 255;
            p[3] = 255;
        }
    auto halfRed = Sprite::FromPixels(8, 8, rgba);
    SpriteRenderer* hidden = Square({0, 0, 0}, {1, 1, 1, 1});  // x 50..150, y 150..250
    hidden->sprite = halfRed.get();
    hidden->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    // A sprite visible only inside a mask has no inside as long as the scene holds no mask.
    EXPECT_EQ(At(120, 200), (Rgb{0, 0, 255})) << "no mask: nothing shows";

    auto disc = Disc();
    auto m = std::make_unique<GameObject>("Mask");
    auto* mask = m->AddComponent<SpriteMask>();
    mask->sprite = disc.get();
    mask->size = {1, 1};  // a disc of radius 50 px around the centre
    engine().scene().AddRoot(std::move(m));
    EXPECT_EQ(At(120, 200), (Rgb{255, 0, 0})) << "inside the disc, on the red half";
    EXPECT_EQ(At(80, 200), (Rgb{0, 0, 255})) << "inside the disc, but the picture is clear there";
    // The corner point is 45 px away from the centre in both directions, about 64 px in all, which
    // is more than the disc's 50. It lies on the red half, so only the mask can be hiding it.
    EXPECT_EQ(At(145, 155), (Rgb{0, 0, 255})) << "in the square's corner, outside the disc";

    // The same two points swap: the one inside the disc vanishes and the corner appears, with
    // neither the mask nor the picture moved.
    hidden->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    EXPECT_EQ(At(120, 200), (Rgb{0, 0, 255}));
    EXPECT_EQ(At(145, 155), (Rgb{255, 0, 0}));
}

TEST_F(RenderTest, APictureMuchBiggerThanItsMasksShowsUnderEachMaskWhereverTheyMove) {
    SpriteRenderer* hidden = Square({0, 0, 0}, {1, 0, 0, 1});
    hidden->size = {2, 3};  // x 0..200, y 50..350
    hidden->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    auto disc = Disc();
    // Returns the object itself so that a test can move the mask later; the scene owns it.
    auto addMask = [&](Vec3 at) {
        auto m = std::make_unique<GameObject>("Mask");
        m->transform()->SetLocalPosition(at);
        auto* mask = m->AddComponent<SpriteMask>();
        mask->sprite = disc.get();
        mask->size = {0.5f, 0.5f};  // radius 25 px
        return engine().scene().AddRoot(std::move(m));
    };
    GameObject* light = addMask({0.5f, 1, 0});  // around (150, 100)
    EXPECT_EQ(At(150, 100), (Rgb{255, 0, 0}));
    // 20 px above the mask's centre is still inside its radius of 25; the next point, 35 px below
    // the centre, is outside.
    EXPECT_EQ(At(150, 80), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(150, 135), (Rgb{0, 0, 255}));
    EXPECT_EQ(At(50, 300), (Rgb{0, 0, 255}));

    // Both ends of the move are checked: the picture has to appear at the new place and disappear
    // from the old one, so nothing drawn for an earlier frame may linger.
    light->transform()->SetLocalPosition({-0.5f, -1, 0});  // around (50, 300)
    EXPECT_EQ(At(50, 300), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(150, 100), (Rgb{0, 0, 255})) << "nothing left where the mask was";

    addMask({0.5f, 1, 0});  // two masks far apart: each shows its own part, the space between none
    EXPECT_EQ(At(50, 300), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(150, 100), (Rgb{255, 0, 0}));
    // The middle of the screen is about 112 px from either mask, though it lies well inside the
    // picture and between the two.
    EXPECT_EQ(At(100, 200), (Rgb{0, 0, 255}));
}

// Draws a picture whole, cuts it, draws the pieces and compares the two frames pixel by pixel.
// Pixels near the cut are judged apart, only for gaps that let the background through.
TEST_F(RenderTest, APictureCutInTwoDrawsAsItDidWholeAwayFromTheSeam) {
    // A picture of 20 x 20 texels, each its own colour, so that a texel out of place shows.
    std::vector<unsigned char> texels;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            texels.insert(texels.end(), {(unsigned char)(x * 12), (unsigned char)(y * 12), 128, 255});
    // Blue is 128 in each texel while the background has 255, so no picture pixel can be mistaken
    // for background.
    const std::unique_ptr<Sprite> grid = Sprite::FromPixels(20, 20, texels);
    struct Case {
        float degrees;
        int allowedPerMille;  // of the picture's pixels off the seam that may differ (a turned picture is
                              // resampled piece by piece)
    };
    // Upright, the pieces must match the whole picture with no pixel out of tolerance. Turned by
    // 30 degrees, 10 in 1000 may differ.
    for (const Case c : {Case{0, 0}, Case{30, 10}}) {
        auto g = std::make_unique<GameObject>("Picture");
        g->transform()->SetLocalPosition({0.1f, 0.2f, 0});
        g->transform()->SetLocalEulerAngles({0, 0, c.degrees});
        auto* r = g->AddComponent<SpriteRenderer>();
        r->sprite = grid.get();
        r->size = {1.5f, 1.5f};
        GameObject* picture = engine().scene().AddRoot(std::move(g));
        // Has to be taken before the cut, since it is the reference for the comparison.
        const std::vector<Rgb> whole = Frame();

        // The cut runs across the whole picture and close to its centre at (0.1, 0.2): at x = 0.1
        // the line is at y = 0.23.
        const Vec2 a{-1, -0.1f}, b{1, 0.5f};
        const std::optional<CutPieces> pieces = CutSprite(*picture, a, b);
        ASSERT_TRUE(pieces);
        const std::vector<Rgb> cut = Frame();
        // The pieces must go before the next case starts, or they would appear in its frames too.
        engine().scene().DestroyImmediate(pieces->firstSide);
        engine().scene().DestroyImmediate(pieces->secondSide);
        // The seam in pixels (100 per unit, y down, the camera centred on the origin).
        const Vec2 pa{100 + a.x * 100, 200 - a.y * 100}, pb{100 + b.x * 100, 200 - b.y * 100};
        // A vector of length 1 along the seam, so the cross product below gives a distance in
        // pixels.
        const Vec2 along = (pb - pa) * (1 / (pb - pa).Length());
        int differing = 0, picturePixels = 0, holes = 0;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 200; ++x) {
                const Rgb& w = whole[std::size_t(y * 200 + x)];
                const Rgb& k = cut[std::size_t(y * 200 + x)];
                if (w != Rgb{0, 0, 255}) ++picturePixels;
                const Vec2 d = Vec2{x + 0.5f, y + 0.5f} - pa;
                // The cross product is the distance from the pixel's centre to the seam line, so
                // this takes in a band of 2 px on either side. The seam goes from (0, 210) to
                // (200, 150); pixel (100, 180) is about 0.6 px from it and belongs to the band.
                if (std::fabs(d.x * along.y - d.y * along.x) < 2) {
                    // Inside the picture (not on its outline, which a turned piece resamples on its own).
                    auto inside = [&](int px, int py) {
                        return px >= 0 && px < 200 && py >= 0 && py < 400 &&
                               whole[std::size_t(py * 200 + px)] != Rgb{0, 0, 255};
                    };
                    // A hole is a pixel whose four neighbours all belonged to the whole picture
                    // but which shows pure background after the cut.
                    if (inside(x - 1, y) && inside(x + 1, y) && inside(x, y - 1) && inside(x, y + 1) &&
                        k == Rgb{0, 0, 255})
                        ++holes;
                    // Seam pixels are left out of the count of differences, since the cut edges
                    // may blend there.
                    continue;
                }
                if (std::abs(w[0] - k[0]) > 2 || std::abs(w[1] - k[1]) > 2 || std::abs(w[2] - k[2]) > 2)
                    ++differing;
            }
        // Guards against comparing empty frames. The picture is 150 x 150 px, so 22500 pixels
        // upright, and slightly fewer when turned because one corner passes the right edge of the
        // screen.
        EXPECT_GT(picturePixels, 20000) << c.degrees << " degrees";
        EXPECT_EQ(holes, 0) << c.degrees << " degrees: the background shows through the seam";
        // For 22500 picture pixels a limit of 10 per mille allows 225 differing ones, and a limit
        // of 0 allows none.
        EXPECT_LE(differing, picturePixels * c.allowedPerMille / 1000) << c.degrees << " degrees";
    }
}

TEST_F(RenderTest, AMeshDrawsItsTexturedTrianglesAndParticlesLiveTheirLifetime) {
    auto g = std::make_unique<GameObject>("Mesh");
    auto* mesh = g->AddComponent<MeshRenderer>();
    mesh->sprite = white_.get();
    mesh->color = {1, 0, 1, 1};
    // One triangle over the left half of a unit square: the right half stays empty.
    mesh->vertices = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
    // Each entry belongs to the vertex at the same index, and the triangle list refers to both by
    // that index.
    mesh->uv = {{0, 0}, {0, 1}, {1, 0}};
    mesh->triangles = {0, 1, 2};
    engine().scene().AddRoot(std::move(g));
    // The long side of the triangle follows x + y = 0. Pixel (70, 220) is world (-0.3, -0.2),
    // below that line and inside; pixel (130, 170) is (0.3, 0.3), beyond it and empty.
    EXPECT_EQ(At(70, 220), (Rgb{255, 0, 255}));
    EXPECT_EQ(At(130, 170), (Rgb{0, 0, 255}));

    auto p = std::make_unique<GameObject>("Burst");
    p->transform()->SetLocalPosition({0, 1.5f, 0});
    auto* burst = p->AddComponent<ParticleEmitter>();
    burst->burst = 30;
    burst->lifetime = 0.5f;
    burst->duration = 0.2f;
    burst->speedMin = burst->speedMax = 0;  // they stay where they are made
    burst->startColor = burst->endColor = {1, 1, 1, 1};
    burst->startSize = burst->endSize = 0.2f;
    engine().scene().AddRoot(std::move(p));
    // The frame that At steps also sets off the burst, so the count on the next line already finds
    // all 30. The emitter at height 1.5 is at pixel (100, 50).
    EXPECT_EQ(At(100, 50), (Rgb{255, 255, 255}));
    EXPECT_EQ(burst->particleCount(), 30);
    // Long enough to pass both the emitter's duration of 0.2 s and the particles' lifetime of 0.5
    // s, so it has to be empty as well as stopped.
    Steps(40);  // two thirds of a second
    EXPECT_EQ(burst->particleCount(), 0);
    EXPECT_FALSE(burst->isPlaying());
    EXPECT_EQ(At(100, 50), (Rgb{0, 0, 255}));
}

TEST_F(RenderTest, ASpriteInsideACanvasIsDrawnInCanvasUnitsBetweenItsSiblings) {
    GameObject* canvas = test::MakeCanvas(engine().scene());
    GameObject* back = test::MakeWidget(canvas, "Back", {0, 0}, {1080, 1080});
    back->GetComponent<Image>()->color = {0, 1, 0, 1};
    auto g = std::make_unique<GameObject>("Sprite");
    // The object gets a RectTransform like the widgets around it, before it joins the canvas.
    g->ReplaceTransform(std::make_unique<RectTransform>());
    auto* sprite = g->AddComponent<SpriteRenderer>();
    sprite->sprite = white_.get();
    sprite->size = {540, 540};  // canvas units: half the width
    sprite->color = {1, 0, 0, 1};
    canvas->AddChild(std::move(g));
    GameObject* front = test::MakeWidget(canvas, "Front", {0, 0}, {108, 108});
    front->GetComponent<Image>()->color = {1, 1, 1, 1};
    // 540 canvas units are 100 px, so the sprite covers x 50..150. Read as world units the same
    // size would fill the screen, and pixel 40 would be red too.
    EXPECT_EQ(At(60, 200), (Rgb{255, 0, 0})) << "over the earlier sibling, at its canvas size";
    EXPECT_EQ(At(40, 200), (Rgb{0, 255, 0}));
    // The front widget is 108 units, 20 px, so it covers x 90..110.
    EXPECT_EQ(At(100, 200), (Rgb{255, 255, 255})) << "under the later sibling";
}

TEST_F(RenderTest, ASlicedImageKeepsItsCornersWhateverItsSize) {
    // 12x12: red 4x4 corners, green elsewhere.
    std::vector<unsigned char> rgba(12 * 12 * 4, 255);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            unsigned char* p = &rgba[std::size_t(y * 12 + x) * 4];
            // A texel is in a corner when both its column and its row are in the outer thirds; the
            // edge strips between the corners are green.
            const bool corner = (x < 4 || x >= 8) && (y < 4 || y >= 8);
            p[0] = corner ? 255 : 0;
            p[1] = corner ? 0 : 255;
            p[2] = 0;
        }
    auto framed = Sprite::FromPixels(12, 12, rgba);
    GameObject* canvas = test::MakeCanvas(engine().scene());
    GameObject* panel = test::MakeWidget(canvas, "Panel", {0, 0}, {1080, 540});  // 200 x 100 px, y 150..250
    auto* image = panel->GetComponent<Image>();
    image->sprite = framed.get();
    image->sliceBorder = 4;
    // The border of 4 texels times 27 is 108 units, and 108 * 200 / 1080 is 20 px. The top left
    // corner therefore fills x 0..20 and y 150..170.
    image->borderScale = 27;  // 108 canvas units: 20 px on this screen
    EXPECT_EQ(At(5, 155), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(195, 245), (Rgb{255, 0, 0}));
    // Only a lower bound, because pixel 30 is close to the corner's edge at 20, where scaling may
    // mix in some red.
    EXPECT_GT(At(30, 155)[1], 150)
        << "the corner did not stretch with the width (stretched, it would reach 67)";
    EXPECT_EQ(At(60, 155), (Rgb{0, 255, 0}));
    EXPECT_EQ(At(100, 200), (Rgb{0, 255, 0}));
}

// The expected size is taken from what the rasteriser actually draws, not from a table, so the two
// ways of finding a size are held to agree.
TEST(SvgOwnSize, ReadsTheSizeTheRasteriserGivesAPictureAtItsOwnSize) {
    // The heads vary what a size reader can trip over: both quote styles, a tag inside a comment,
    // commas in the box, several units, attributes in another order, and a width without a height.
    const char* const heads[] = {
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80" viewBox="0 0 240 160">)",
        R"(<?xml version="1.0"?><!-- a <svg> in a comment --><svg width='33.2' height="7.01px">)",
        R"(<svg viewBox="0,0, 64.5 20">)",
        R"(<svg width="72pt" height="2.54cm" viewBox="0 0 10 10">)",
        R"(<svg height="50" viewBox="10 10 300 400" width="1in">)",
        R"(<svg width="40" viewBox="0 0 90 30">)",
    };
    for (const char* head : heads) {
        const std::string svg = std::string(head) + R"(<rect width="5" height="5" fill="#f00"/></svg>)";
        // The stream reads straight from the string's memory without copying it, so svg has to
        // stay alive until the stream is closed.
        SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
        SDL_Surface* drawn = IMG_LoadSVG_RW(rw);
        SDL_RWclose(rw);
        // Asserted because the surface's width and height are read below.
        ASSERT_NE(drawn, nullptr) << head;
        const std::optional<Vec2> read = SvgOwnSize(svg);
        ASSERT_TRUE(read) << head;
        EXPECT_EQ(*read, Vec2(float(drawn->w), float(drawn->h))) << head;
        SDL_FreeSurface(drawn);
    }
    // Relative units and a picture with neither size nor box are left to the rasteriser, which measures the
    // drawing itself.
    EXPECT_FALSE(SvgOwnSize(R"(<svg width="50%" height="10"><rect width="5" height="5"/></svg>)"));
    EXPECT_FALSE(SvgOwnSize(R"(<svg><rect width="5" height="5"/></svg>)"));
    EXPECT_FALSE(SvgOwnSize("not a picture"));
    std::vector<std::string> errors;
    auto measured = Sprite::FromSvg(R"(<svg><rect x="1" y="2" width="30" height="12"/></svg>)", errors);
    ASSERT_TRUE(measured);
    // The size is that of the rectangle alone: its offset of 1 and 2 is not added to 30 x 12.
    EXPECT_EQ(measured->pixelSize(), Vec2(30, 12));
}

TEST_F(RenderTest, AnOverlayLabelDrawsOverEverythingAtTheTopLeft) {
    TextStyle style;
    style.fontSize = 16;
    style.color = {1, 1, 1, 1};
    // The callback captures style by reference and runs during DrawFrame, so style has to stay
    // alive until the last frame is drawn.
    render_->AddOverlay([&](RenderContext& rc) { rc.DrawText("MMMM", style, {0, 0}, {200, 20}); });
    Step();
    render_->DrawFrame();
    SDL_Surface* f = display_->ReadFrame();
    int white = 0;
    for (int x = 0; x < 60; ++x) {
        // Row 10 is the middle of the 20 px box and crosses the strokes of the letters. One frame
        // is read along the row, because the exact place of a stroke depends on the font.
        const auto* p = static_cast<const Uint8*>(f->pixels) + 10 * f->pitch + x * 4;
        // The high threshold counts only pixels that are almost fully covered and leaves out the
        // smoothed edges.
        if (p[0] > 230 && p[1] > 230 && p[2] > 230) ++white;
    }
    // Saves a picture for looking at by hand, only when the variable is set; the checks do not
    // depend on it.
    if (const char* out = std::getenv("LB_RENDER_SHOT")) display_->SaveScreenshot(out);
    SDL_FreeSurface(f);
    EXPECT_GT(white, 4);
}

TEST_F(RenderTest, CanvasWidgetsLabelsAndEmojiDrawOverTheWorld) {
    Square({0, 0, 0}, {1, 0, 0, 1});
    GameObject* canvas = test::MakeCanvas(engine().scene());
    // On screen the panel is 100 x 50 px, x 50..150 and y 175..225, so the centre of the red
    // square is beneath it.
    GameObject* panel = test::MakeWidget(canvas, "Panel", {0, 0}, {540, 270});  // a quarter of the width
    panel->GetComponent<Image>()->color = {0, 1, 0, 1};
    GameObject* text = test::MakeWidget(canvas, "Text", {0, -500}, {1000, 300});
    // The widget's own image is switched off so that only the label's text is drawn there.
    text->GetComponent<Image>()->SetEnabled(false);
    auto* label = text->AddComponent<Label>();
    label->text = "<color=#FFFF00>WWW</color>";
    label->fontSize = 150;
    // Positive y is up on the canvas: 500 units are about 93 px, which puts the emoji's middle
    // near row 107 and the label's, at -500, near row 293.
    GameObject* emoji = test::MakeWidget(canvas, "Emoji", {0, 500}, {300, 300});
    emoji->GetComponent<Image>()->sprite = engine().assets().Load<Sprite>("emoji:🍎");
    EXPECT_EQ(At(100, 200), (Rgb{0, 255, 0})) << "the panel covers the red square";
    // Row 292 (the label's middle) crosses the W strokes: some pixels there are the tag's yellow.
    Step();
    render_->DrawFrame();
    SDL_Surface* f = display_->ReadFrame();
    int yellow = 0, red = 0;
    for (int x = 0; x < 200; ++x) {
        const auto* p = static_cast<const Uint8*>(f->pixels) + 292 * f->pitch + x * 4;
        // Only pure yellow counts, which takes pixels fully inside a stroke and shows that the
        // colour tag replaced the label's own colour.
        if (p[0] == 255 && p[1] == 255 && p[2] == 0) ++yellow;
        const auto* q = static_cast<const Uint8*>(f->pixels) + 108 * f->pitch + x * 4;
        // Row 108 is well above the red square, which begins at row 150, so the red counted here
        // can only come from the emoji. The ranges are wide because its picture is shaded.
        if (q[0] > 180 && q[1] < 90 && q[2] < 90) ++red;
    }
    if (const char* out = std::getenv("LB_RENDER_SHOT")) display_->SaveScreenshot(out);
    SDL_FreeSurface(f);
    EXPECT_GT(yellow, 5);
    EXPECT_GT(red, 5) << "the apple emoji is red";
}

}  // namespace
}  // namespace lb
