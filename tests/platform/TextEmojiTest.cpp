// Emoji sprites: square, coloured, centred, one glyph per sequence, sources kept between sizes.
#include <SDL.h>
#include <gtest/gtest.h>

#include "TextPixels.h"
#include "platform/text/EmojiRasteriser.h"
#include "platform/text/Fonts.h"
#include "support/TestSupport.h"

namespace lb {
namespace {

using test::Box;
using test::CountPixels;
using test::CoveredBox;
using test::PixelAt;
using test::Rgba;
using test::SurfacePtr;

// Draws emoji through a real font set and rasteriser and judges the returned surfaces by their
// pixels: size, covered box, colour and centre. Each test gets new objects, so cache counts and
// log counts start from nothing. The fonts are declared before the rasteriser because it is built
// from them. The last test makes a second font set over an empty folder to follow a lookup that
// fails.
class TextEmoji : public ::testing::Test {
protected:
    // Takes ownership of the raw surface, so each sprite is freed with its pointer. A refusal
    // arrives as an empty pointer, which the tests compare with nullptr.
    SurfacePtr Sprite(std::string_view name, int size) { return SurfacePtr(emoji.RenderEmoji(name, size)); }

    test::LogCapture log;
    Fonts fonts{test::ContentDir()};
    EmojiRasteriser emoji{fonts};
};

TEST_F(TextEmoji, SpriteIsASquareColouredCentredGlyph) {
    for (int size : {24, 64, 100, 200}) {
        SurfacePtr s = Sprite("🍎", size);
        ASSERT_NE(s, nullptr) << size;
        EXPECT_EQ(s->w, size);
        EXPECT_EQ(s->h, size);
        EXPECT_EQ(s->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
        EXPECT_EQ(PixelAt(s.get(), 0, 0).a, 0);
        const Box box = CoveredBox(s.get());
        // At size 24 the bound is 18, so the glyph must cover at least 19 columns.
        EXPECT_GT(box.w, size * 3 / 4) << size;
        // The tolerance grows with the size: 3.4 pixels at 24, 21 at 200.
        EXPECT_NEAR(box.x + box.w / 2.0, size / 2.0, size / 10.0 + 1) << size;
        EXPECT_NEAR(box.y + box.h / 2.0, size / 2.0, size / 10.0 + 1) << size;
        EXPECT_GT(CountPixels(s.get(), test::Saturated), size * size / 4) << size;
    }
}

TEST_F(TextEmoji, EdgesKeepTheirColourWhenScaled) {
    // Scaling premultiplied pixels: a half-covered edge pixel of the red apple is red, not dark.
    SurfacePtr s = Sprite("🍎", 40);
    int edges = 0, dark = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const Rgba p = PixelAt(s.get(), x, y);
            if (p.a < 40 || p.a > 200) continue;
            ++edges;
            // Colour left multiplied by alpha would show here: a red of 220 at alpha 50 would read
            // 220 * 50 / 255 = 43, under the limit of 60.
            if (std::max({p.r, p.g, p.b}) < 60) ++dark;
        }
    // With 21 edges or more the integer edges / 10 is at least 2, so the next check has room for a
    // stray pixel.
    EXPECT_GT(edges, 20);
    EXPECT_LT(dark, edges / 10);
}

TEST_F(TextEmoji, SequencesAreOneGlyph) {
    // The Indonesian flag: red above, white below.
    SurfacePtr flag = Sprite("🇮🇩", 64);
    ASSERT_NE(flag, nullptr);
    const Box box = CoveredBox(flag.get());
    // Rows are taken from the covered box, not the sprite, since a flag is wider than tall and
    // leaves clear rows. A box at y 12 of height 40 is sampled at 22 and 42.
    const Rgba top = PixelAt(flag.get(), 32, box.y + box.h / 4);
    const Rgba bottom = PixelAt(flag.get(), 32, box.y + box.h * 3 / 4);
    EXPECT_GT(top.r, 180);
    EXPECT_LT(top.g, 90);
    // Green and blue tell white from red; the red channel is high in both halves.
    EXPECT_GT(bottom.g, 200);
    EXPECT_GT(bottom.b, 200);

    // Were the parts drawn side by side, each would be a third or half as tall.
    for (const char* sequence : {"👨‍👩‍👧", "👍🏽", "1️⃣", "❤️"}) {
        SurfacePtr s = Sprite(sequence, 64);
        ASSERT_NE(s, nullptr) << sequence;
        EXPECT_GT(CoveredBox(s.get()).h, 48) << sequence;
    }
    // A skin tone changes the glyph rather than adding a swatch beside it.
    SurfacePtr plain = Sprite("👍", 64), toned = Sprite("👍🏽", 64);
    EXPECT_NEAR(CoveredBox(plain.get()).w, CoveredBox(toned.get()).w, 6);
    EXPECT_NE(PixelAt(plain.get(), 32, 40).r, PixelAt(toned.get(), 32, 40).r);
}

TEST_F(TextEmoji, SourceIsRasterisedOncePerEmoji) {
    Sprite("🎉", 32);
    Sprite("🎉", 96);
    Sprite("🎉", 32);
    // Two sizes and a repeat still count as one entry, so the size is not part of what is counted.
    EXPECT_EQ(emoji.CachedCount(), 1);
    Sprite("🧠", 32);
    EXPECT_EQ(emoji.CachedCount(), 2);
}

TEST_F(TextEmoji, RefusesWhatIsNotAnEmoji) {
    for (std::string_view bad : {"", "abc", "🍎a", "स्तर"}) {
        EXPECT_EQ(Sprite(bad, 64), nullptr) << bad;
    }
    EXPECT_EQ(Sprite("🍎", 0), nullptr);
    // Four refused strings and the zero size, one message each.
    EXPECT_EQ(log.Count("not an emoji sprite"), 5);
}

TEST_F(TextEmoji, MissingFontFolderFallsBackToTheSystemFonts) {
    test::TempDir dir;
    Fonts other(dir.str());
    EXPECT_EQ(other.FindFile(FontFace::Emoji), "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf");
    test::WriteFile(dir.path() / "fonts" / "NotoColorEmoji.ttf", "not a font");
    // The same Fonts object must notice a file that appeared after its first lookup.
    EXPECT_EQ(other.FindFile(FontFace::Emoji), (dir.path() / "fonts" / "NotoColorEmoji.ttf").string());
    EXPECT_EQ(other.Get(FontFace::Emoji, 32), nullptr);
    EXPECT_EQ(other.Get(FontFace::Emoji, 48), nullptr);
    // Two sizes failed but one message is expected: a bad file is reported once, not per size.
    EXPECT_EQ(log.Count("cannot open NotoColorEmoji.ttf"), 1);
    EmojiRasteriser broken(other);
    EXPECT_EQ(SurfacePtr(broken.RenderEmoji("🍎", 32)), nullptr);
}

}  // namespace
}  // namespace lb
