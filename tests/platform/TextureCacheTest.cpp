// The texture cache's fast forms of tinted, faded and big pictures, checked against SDL's own drawing of the
// same thing; nearby sizes during a scale animation; the memory budget; the clear left out under a cover.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/render/Display.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextureCache.h"
#include "support/TestSupport.h"

namespace lb {
namespace {

constexpr int kW = 120, kH = 80;

/// A picture with every kind of row: clear at the top, opaque in the middle, soft-edged (alpha ramps) below.
std::unique_ptr<Sprite> Banded(int w, int h) {
    std::vector<unsigned char> rgba(std::size_t(w) * std::size_t(h) * 4, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &rgba[std::size_t(y * w + x) * 4];
            p[0] = (unsigned char)(x * 2);
            p[1] = (unsigned char)(200 - y);
            p[2] = 90;
            p[3] = y < h / 4 ? 0 : y < h / 2 ? 255 : (unsigned char)((x * 7 + y * 3) % 256);
        }
    return Sprite::FromPixels(w, h, rgba);
}

class TextureCacheTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        DisplayOptions o;
        o.headless = true;
        o.width = kW;
        o.height = kH;
        display_ = std::make_unique<Display>(o);
        ASSERT_TRUE(display_->ok());
        cache_ = std::make_unique<TextureCache>(display_->renderer());
    }
    void TearDown() override {
        cache_.reset();
        display_.reset();
        test::EngineTest::TearDown();
    }
    SDL_Renderer* sdl() { return display_->renderer(); }
    /// A striped background, so that blending shows.
    void Background() {
        for (int y = 0; y < kH; y += 8) {
            SDL_SetRenderDrawBlendMode(sdl(), SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(sdl(), Uint8(y * 3), 180, Uint8(255 - y * 3), 255);
            const SDL_Rect r{0, y, kW, 8};
            SDL_RenderFillRect(sdl(), &r);
        }
    }
    std::vector<Uint8> Frame() {
        SDL_Surface* f = display_->ReadFrame();
        std::vector<Uint8> px(static_cast<Uint8*>(f->pixels),
                              static_cast<Uint8*>(f->pixels) + f->h * f->pitch);
        SDL_FreeSurface(f);
        return px;
    }
    static int MaxDifference(const std::vector<Uint8>& a, const std::vector<Uint8>& b) {
        int d = 0;
        for (std::size_t i = 0; i < a.size(); ++i) d = std::max(d, std::abs(int(a[i]) - int(b[i])));
        return d;
    }
    /// The whole screen as a quad: bottom left, top left, top right, bottom right.
    static void Screen(Vec2 q[4]) {
        q[0] = {0, kH};
        q[1] = {0, 0};
        q[2] = {kW, 0};
        q[3] = {kW, kH};
    }

    std::unique_ptr<Display> display_;
    std::unique_ptr<TextureCache> cache_;
};

TEST_F(TextureCacheTest, TintsFadesFillsAndBandsDrawAsSdlsOwnModulationDoesWithinTwoLevels) {
    auto picture = Banded(kW, kH);
    auto solid = Sprite::FromPixels(4, 4, std::vector<unsigned char>(4 * 4 * 4, 255));
    struct Case {
        const Sprite* sprite;
        Color tint;
        int frames;  // drawn this many frames in a row (a fade that holds is folded in)
        int most;    // the largest difference allowed
    };
    const Case cases[] = {
        {picture.get(), {1, 1, 1, 1}, 1, 0},            // row bands: exactly one blended copy
        {picture.get(), {1, 0.5f, 0.25f, 1}, 1, 2},     // colour folded into the pixels
        {picture.get(), {1, 1, 1, 0.4f}, 1, 0},         // a fade still moving: SDL's own path
        {picture.get(), {0.3f, 0.9f, 1, 0.6f}, 12, 2},  // a fade that holds: folded in
        {solid.get(), {0.2f, 0.6f, 1, 0.45f}, 1, 2},    // opaque: a copy without alpha
    };
    for (const Case& c : cases) {
        // SDL's own drawing: the picture at its size, modulated by the tint.
        Background();
        SDL_Surface* pixels = c.sprite->Rasterise(kW, kH);
        SDL_Texture* plain = SDL_CreateTextureFromSurface(sdl(), pixels);
        SDL_FreeSurface(pixels);
        SDL_SetTextureBlendMode(plain, SDL_BLENDMODE_BLEND);
        auto byte = [](float v) { return Uint8(v * 255 + 0.5f); };
        SDL_SetTextureColorMod(plain, byte(c.tint.r), byte(c.tint.g), byte(c.tint.b));
        SDL_SetTextureAlphaMod(plain, byte(c.tint.a));
        SDL_RenderCopy(sdl(), plain, nullptr, nullptr);
        SDL_DestroyTexture(plain);
        const std::vector<Uint8> expected = Frame();

        std::vector<Uint8> drawn;
        for (int f = 0; f < c.frames; ++f) {
            Background();
            RenderContext rc(sdl(), *cache_, {kW, kH});
            Vec2 q[4];
            Screen(q);
            rc.DrawSprite(c.sprite, q, c.tint);
            cache_->EndFrame();
            drawn = Frame();
        }
        EXPECT_LE(MaxDifference(expected, drawn), c.most)
            << "tint " << c.tint.r << "," << c.tint.g << "," << c.tint.b << "," << c.tint.a;
    }

    // A translucent flat fill against SDL's blended fill.
    Background();
    SDL_SetRenderDrawBlendMode(sdl(), SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl(), 47, 60, 84, 112);
    SDL_RenderFillRect(sdl(), nullptr);
    const std::vector<Uint8> filled = Frame();
    Background();
    RenderContext rc(sdl(), *cache_, {kW, kH});
    Vec2 q[4];
    Screen(q);
    rc.FillQuad(q, {47 / 255.0f, 60 / 255.0f, 84 / 255.0f, 112 / 255.0f});
    EXPECT_LE(MaxDifference(filled, Frame()), 2);
}

TEST_F(TextureCacheTest, WhileASizeChangesANearbySizeStandsInAndOnceItHoldsOnlyThatSizeStays) {
    auto picture = Banded(64, 64);
    int made = 0;
    auto draw = [&](int size) {
        const TextureCache::Drawable d = cache_->ForDrawing("grow", size, size,
                                                            [&] {
                                                                ++made;
                                                                return picture->Rasterise(size, size);
                                                            },
                                                            {1, 1, 1, 1});
        int w = 0, h = 0;
        SDL_QueryTexture(d.texture, nullptr, nullptr, &w, &h);
        cache_->EndFrame();
        return w;
    };
    // A popup growing by 2 px a frame from 100 to 140.
    for (int size = 100; size <= 140; size += 2) {
        const int drawnAt = draw(size);
        EXPECT_LE(std::abs(drawnAt - size), size / 4) << "at " << size;
    }
    EXPECT_LE(made, 8) << "not one texture per frame";
    const int before = made;
    EXPECT_NE(draw(140), 0);
    EXPECT_EQ(draw(140), 140) << "the size held: the exact one is made";
    EXPECT_EQ(made, before + 1);
    for (int i = 0; i < 3; ++i) draw(140);
    EXPECT_EQ(cache_->size(), 1u) << "the in-between sizes went";
    EXPECT_EQ(cache_->bytes(), std::size_t(140 * 140 * 4));

    // A picture drawn at two steady sizes every frame keeps both, each exact.
    for (int i = 0; i < 3; ++i) {
        for (int size : {60, 52}) {
            const TextureCache::Drawable d = cache_->ForDrawing(
                "two", size, size, [&] { return picture->Rasterise(size, size); }, {1, 1, 1, 1});
            int w = 0;
            SDL_QueryTexture(d.texture, nullptr, nullptr, &w, nullptr);
            EXPECT_EQ(w, size);
        }
        cache_->EndFrame();
    }
}

TEST_F(TextureCacheTest, OverItsBudgetTheLeastRecentlyUsedGoButNeverWhatTheFrameDrew) {
    auto picture = Banded(64, 64);
    const std::size_t one = 128 * 128 * 4;
    cache_->SetBudget(3 * one);
    int made = 0;
    auto get = [&](int n) {
        return cache_->Get("p" + std::to_string(n), 128, 128, [&] {
            ++made;
            return picture->Rasterise(128, 128);
        });
    };
    for (int n = 0; n < 6; ++n) {
        get(n);
        cache_->EndFrame();
        EXPECT_LE(cache_->bytes(), 3 * one);
    }
    made = 0;
    get(5);
    get(4);
    get(3);
    EXPECT_EQ(made, 0) << "the three latest are still there";
    get(0);
    EXPECT_EQ(made, 1) << "the oldest went";
    cache_->SetBudget(one);
    cache_->EndFrame();  // four drawn this frame: all stay until the next
    EXPECT_EQ(cache_->size(), 4u);
    cache_->EndFrame();
    EXPECT_LE(cache_->bytes(), one);
}

TEST_F(TextureCacheTest, AFrameIsClearedUnlessItsFirstDrawingCoversTheWholeScreenOpaquely) {
    const Color blue{0, 0, 1, 1};
    auto pixelAt = [&](int x, int y) {
        const std::vector<Uint8> f = Frame();
        const Uint8* p = &f[std::size_t(y * kW + x) * 4];
        return std::vector<int>{p[0], p[1], p[2]};
    };
    Background();
    {
        RenderContext rc(sdl(), *cache_, {kW, kH});
        rc.BeginFrame(blue);
        Vec2 q[4] = {{10, 30}, {10, 10}, {30, 10}, {30, 30}};
        rc.FillQuad(q, {1, 0, 0, 1});
        rc.FinishFrame();
    }
    EXPECT_EQ(pixelAt(20, 20), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(pixelAt(60, 60), (std::vector<int>{0, 0, 255})) << "a partial drawing: cleared first";
    {
        RenderContext rc(sdl(), *cache_, {kW, kH});
        rc.BeginFrame({0, 1, 0, 1});
        rc.FinishFrame();
    }
    EXPECT_EQ(pixelAt(60, 60), (std::vector<int>{0, 255, 0})) << "nothing drawn: cleared at the end";
    {
        RenderContext rc(sdl(), *cache_, {kW, kH});
        rc.BeginFrame(blue);
        Vec2 q[4];
        Screen(q);
        rc.FillQuad(q, {1, 1, 0, 1});
        Vec2 small[4] = {{10, 30}, {10, 10}, {30, 10}, {30, 30}};
        rc.FillQuad(small, {1, 0, 0, 0.5f});
        rc.FinishFrame();
    }
    EXPECT_EQ(pixelAt(60, 60), (std::vector<int>{255, 255, 0})) << "the cover's pixels, not the clear's";
    const std::vector<int> veiled = pixelAt(20, 20);
    EXPECT_NEAR(veiled[0], 255, 1);
    EXPECT_NEAR(veiled[1], 128, 2) << "what is drawn after the cover blends over it";
}

}  // namespace
}  // namespace lb
