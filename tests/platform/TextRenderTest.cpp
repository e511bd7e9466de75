// Text rendering: wrapping, alignment, auto-size, colour tags, Devanagari shaping and emoji in text.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "TextPixels.h"
#include "platform/text/EmojiRasteriser.h"
#include "platform/text/Fonts.h"
#include "platform/text/Graphemes.h"
#include "platform/text/RichText.h"
#include "platform/text/TextRenderer.h"
#include "platform/text/TextRuns.h"
#include "support/TestSupport.h"

namespace lb {
namespace {

using test::Box;
using test::CountPixels;
using test::CoveredBox;
using test::PixelAt;
using test::Rgba;
using test::SurfacePtr;

// Renders strings through real fonts and checks both the pixels and the line count, font size and
// bounds reported in TextRenderInfo. Rectangle widths often come from Measure with the same style,
// so wrapping tests do not depend on the exact widths of a font; SDL_ttf's own drawing serves as
// the reference for spacing and shaping. The fixture builds fonts, then the emoji rasteriser, then
// the renderer, each from the ones before it. The last test puts many features on one sheet that
// can be saved and looked at.
class TextRender : public ::testing::Test {
protected:
    // A null result is reported with EXPECT and still returned, because gtest's ASSERT macros
    // cannot be used in a function that returns a value. Tests that expect null call the renderer
    // directly.
    SurfacePtr Render(std::string_view text, const TextStyle& style, int w, int h,
                      TextRenderInfo* info = nullptr) {
        SurfacePtr s(renderer.Render(text, style, w, h, info));
        EXPECT_NE(s, nullptr) << text;
        return s;
    }
    // Only the size is set; every other field keeps the default of TextStyle.
    static TextStyle Style(int size) {
        TextStyle style;
        style.fontSize = size;
        return style;
    }

    // Declared first, so it is constructed before the fonts and renderer and outlives them.
    test::LogCapture log;
    Fonts fonts{test::ContentDir()};
    EmojiRasteriser emoji{fonts};
    TextRenderer renderer{fonts, emoji};
};

TEST_F(TextRender, SurfaceIsExactSizeTransparentRgba) {
    TextRenderInfo info;
    SurfacePtr s = Render("Main", Style(32), 200, 80, &info);
    EXPECT_EQ(s->w, 200);
    EXPECT_EQ(s->h, 80);
    EXPECT_EQ(s->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    EXPECT_EQ(PixelAt(s.get(), 199, 79).a, 0);
    // Alpha 255 picks the solid inside of the strokes, so a faint or empty drawing fails.
    EXPECT_GT(CountPixels(s.get(), [](Rgba p) { return p.a == 255; }), 50);
    EXPECT_EQ(info.fontSize, 32);
    EXPECT_EQ(info.lineCount, 1);
    EXPECT_TRUE(info.fits);

    EXPECT_EQ(renderer.Render("Main", Style(32), 0, 10), nullptr);
    // The message names the refused size, width first.
    EXPECT_TRUE(log.Has("0x10"));
}

TEST_F(TextRender, WrapsAtSpacesAcrossRunsAndBreaksLongWords) {
    const TextStyle style = Style(32);
    // Two words plus 4 pixels of slack make the line width, so a third word must wrap and six
    // words give three lines.
    const int pair = static_cast<int>(renderer.Measure("one two", style).x);
    TextRenderInfo info;
    Render("one two one two one two", style, pair + 4, 400, &info);
    EXPECT_EQ(info.lineCount, 3);
    EXPECT_LE(info.boundsSize.x, pair + 4);
    EXPECT_TRUE(info.fits);

    // A colour change inside a word is not a place to break.
    const int word = static_cast<int>(renderer.Measure("Brasil", style).x);
    Render("<color=red>Bra</color>sil Bra<color=red>sil</color>", style, word + 4, 400, &info);
    // Each word is two runs of different colour, yet each must stay whole on its own line.
    EXPECT_EQ(info.lineCount, 2);
    EXPECT_TRUE(info.fits);

    // Hindi and emoji words wrap like any other.
    const int hindi = static_cast<int>(renderer.Measure("स्तर 12 🧠", style).x);
    Render("स्तर 12 🧠 स्तर 12 🧠", style, hindi + 4, 400, &info);
    EXPECT_EQ(info.lineCount, 2);

    // A word wider than the line breaks between characters, never past the edge.
    SurfacePtr s = Render("Bermain", style, 50, 400, &info);
    EXPECT_GE(info.lineCount, 3);
    EXPECT_LE(info.boundsSize.x, 50);
    // A broken word counts as not fitting, even though the bounds stay within the width. Auto-size
    // depends on this to go on shrinking instead of accepting a broken word.
    EXPECT_FALSE(info.fits);
    EXPECT_LE(CoveredBox(s.get()).Right(), 50);

    TextStyle noWrap = style;
    noWrap.wrap = false;
    Render("one two one two one two", noWrap, pair + 4, 400, &info);
    EXPECT_EQ(info.lineCount, 1);
    // Without wrapping the line runs past the width, and fits is what reports it.
    EXPECT_FALSE(info.fits);
    Render("one\ntwo\n\nthree", noWrap, 400, 400, &info);
    // Line breaks in the text count even with wrapping off, and the empty line between "two" and
    // "three" is a line too.
    EXPECT_EQ(info.lineCount, 4);
}

TEST_F(TextRender, WordsAreSpacedLikeOneShapedString) {
    // Words are drawn one by one; the line must still look as SDL_ttf draws the whole string.
    const TextStyle style = Style(40);
    for (const char* text :
         {"Main Jogar", "Bermain · Jogar", "स्तर खेलें", "हिन्दी हिन्दी", "a <color=red>J</color>"}) {
        const auto runs = SplitRuns(ParseRichText(text, {}));
        // The reference is drawn with one font, chosen from the first run, so a sample must not
        // begin in one script and end in another.
        ASSERT_EQ(runs.front().script == TextScript::Devanagari,
                  runs.back().script == TextScript::Devanagari);
        TTF_Font* font = fonts.Get(runs.front().script, false, 40);
        // More than one span means the tagged sample, whose text without tags is "a J". SDL_ttf
        // would draw the tags as letters.
        const std::string plain = ParseRichText(text, {}).size() == 1 ? text : "a J";
        SurfacePtr whole(TTF_RenderUTF8_Blended(font, plain.c_str(), SDL_Color{0, 0, 0, 255}));
        // CoveredBox reads alpha as the fourth byte, so the reference must be RGBA32 as well.
        SurfacePtr converted(SDL_ConvertSurfaceFormat(whole.get(), SDL_PIXELFORMAT_RGBA32, 0));
        SurfacePtr ours = Render(text, style, 600, 80);
        // Covered pixels are compared, not surface widths, so empty margins do not matter. One
        // pixel is left for rounding.
        EXPECT_NEAR(CoveredBox(ours.get()).w, CoveredBox(converted.get()).w, 1) << text;
    }
}

TEST_F(TextRender, MeasureGivesPreferredSize) {
    const TextStyle style = Style(32);
    const Vec2 one = renderer.Measure("Jogar", style);
    EXPECT_GT(one.x, 40);
    EXPECT_GE(one.y, 32);
    const Vec2 two = renderer.Measure("Jogar\nJogar", style);
    EXPECT_EQ(two.x, one.x);
    // The pixel taken off allows for rounding of the line height.
    EXPECT_GE(two.y, 2 * one.y - 1);
    TextStyle spaced = style;
    spaced.lineSpacing = 1.5f;
    // Spacing of 1.5 should add about half a line between the two. With a line of 44 the height
    // must grow by more than 17.6.
    EXPECT_GT(renderer.Measure("Jogar\nJogar", spaced).y, two.y + one.y * 0.4f);
    // Spaces at the end of a line take no room.
    EXPECT_EQ(renderer.Measure("Jogar   ", style).x, one.x);
    // A tab is a space; a carriage return takes no room.
    EXPECT_EQ(renderer.Measure("a\tb", style), renderer.Measure("a b", style));
    EXPECT_EQ(renderer.Measure("a\r\nb", style), renderer.Measure("a\nb", style));
}

TEST_F(TextRender, AlignsInsideTheRectangle) {
    const int w = 300, height = 120;
    TextStyle style = Style(32);
    Box boxes[3][3];
    for (int hi = 0; hi < 3; ++hi)
        for (int vi = 0; vi < 3; ++vi) {
            // The casts rely on the enumerators running from 0 to 2 as Left, Center, Right and
            // Top, Middle, Bottom. Reordering them would put the wrong alignment in a box.
            style.align = static_cast<HorizontalAlign>(hi);
            style.verticalAlign = static_cast<VerticalAlign>(vi);
            boxes[hi][vi] = CoveredBox(Render("Play", style, w, height).get());
            ASSERT_GT(boxes[hi][vi].w, 0);
        }
    // The diagonal of the table covers each horizontal and each vertical choice once.
    const Box left = boxes[0][0], center = boxes[1][1], right = boxes[2][2];
    // The few pixels allowed are for the blank margin a glyph has beside its strokes.
    EXPECT_LT(left.x, 6);
    EXPECT_GT(right.Right(), w - 6);
    // Compares the gap on the left with the gap on the right: a box from 110 to 190 in a width of
    // 300 leaves 110 on both sides.
    EXPECT_NEAR(center.x, w - center.Right(), 4);
    EXPECT_EQ(left.w, right.w);
    EXPECT_LT(left.y, 16);
    // Looser than the horizontal check, because the strokes need not lie in the middle of the
    // line's height.
    EXPECT_NEAR(center.y, height - center.Bottom(), 10);
    EXPECT_GT(right.Bottom(), height - 16);
}

TEST_F(TextRender, AutoSizeShrinksToTheLargestSizeThatFits) {
    // With auto-size on, 64 is the largest size tried and minFontSize the smallest.
    TextStyle style = Style(64);
    style.autoSize = true;
    style.minFontSize = 10;
    const std::string text = "Você ganhou! Parabéns 🎉";
    TextRenderInfo info;
    SurfacePtr s = Render(text, style, 240, 90, &info);
    EXPECT_LT(info.fontSize, 64);
    EXPECT_GE(info.fontSize, 10);
    EXPECT_TRUE(info.fits);
    EXPECT_LE(info.boundsSize.x, 240);
    EXPECT_LE(info.boundsSize.y, 90);
    // A threshold of 0 counts even the faintest edge pixels.
    const Box box = CoveredBox(s.get(), 0);
    EXPECT_GT(box.w, 120);  // it shrank only as far as needed

    TextStyle bigger = style;
    bigger.autoSize = false;
    // Shows that the chosen size was the largest: if 30 was picked, 31 with auto-size off must not
    // fit.
    bigger.fontSize = info.fontSize + 1;
    TextRenderInfo biggerInfo;
    Render(text, bigger, 240, 90, &biggerInfo);
    EXPECT_FALSE(biggerInfo.fits);

    // Shrinking prefers a smaller size over breaking a word.
    Render("Bermain", style, 100, 90, &info);
    EXPECT_EQ(info.lineCount, 1);
    EXPECT_TRUE(info.fits);

    // Nothing fits even at the smallest size: that size, and the text is clipped.
    style.minFontSize = 40;
    Render("Bermain Bermain Bermain", style, 60, 30, &info);
    // The size stops at the minimum, and fits tells the caller that text was lost.
    EXPECT_EQ(info.fontSize, 40);
    EXPECT_FALSE(info.fits);
}

TEST_F(TextRender, ColourTagsColourTheirPixelsWithStraightAlpha) {
    TextStyle style = Style(40);
    // White differs from both tags, so a glyph that missed its tag counts as wrong.
    style.color = {1, 1, 1, 1};
    SurfacePtr s = Render("<color=red>HHH</color>   <color=#0000FF>HHH</color>", style, 400, 60);
    const Box box = CoveredBox(s.get());
    // Both words have the same letters, so the middle of the covered box falls in the gap between
    // them. A box at 4 of width 200 is split at 104.
    const int half = box.x + box.w / 2;
    int red = 0, blue = 0, wrong = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const Rgba p = PixelAt(s.get(), x, y);
            // A clear pixel shows no colour, so its channels are not judged.
            if (p.a == 0) continue;
            // Straight alpha: even the anti-aliased edge pixels keep the full colour.
            const bool isRed = p.r == 255 && p.g == 0 && p.b == 0;
            const bool isBlue = p.r == 0 && p.g == 0 && p.b == 255;
            if (x < half && isRed)
                ++red;
            else if (x >= half && isBlue)
                ++blue;
            else
                ++wrong;
        }
    EXPECT_GT(red, 200);
    EXPECT_GT(blue, 200);
    EXPECT_EQ(wrong, 0);

    // A tag's alpha reaches the pixels.
    SurfacePtr faint = Render("<color=#00FF0080>HHH</color>", style, 200, 60);
    // Hex 80 is 128, the most a fully covered pixel may reach; 130 leaves a little for rounding.
    EXPECT_EQ(CountPixels(faint.get(), [](Rgba p) { return p.a > 130; }), 0);
    // The other side of the limit: solid strokes sit near 128 and keep full green, so the alpha
    // was not multiplied into the colour.
    EXPECT_GT(CountPixels(faint.get(), [](Rgba p) { return p.a > 120 && p.g == 255; }), 100);
}

TEST_F(TextRender, HindiIsShapedInTheDevanagariFont) {
    const TextStyle style = Style(48);
    SurfacePtr shaped = Render("हिन्दी", style, 300, 80);
    const Box box = CoveredBox(shaped.get());
    ASSERT_GT(box.w, 0);

    // The same word through SDL_ttf without the script: HarfBuzz leaves it unshaped.
    TTF_Font* raw = TTF_OpenFont(fonts.FindFile(FontFace::Devanagari).c_str(), 48);
    ASSERT_NE(raw, nullptr);
    SurfacePtr unshaped(TTF_RenderUTF8_Blended(raw, "हिन्दी", SDL_Color{0, 0, 0, 255}));
    // The surface owns its pixels, so the font can be closed before its width is read.
    TTF_CloseFont(raw);
    ASSERT_NE(unshaped, nullptr);
    int shapedW = 0, shapedH = 0;
    TTF_SizeUTF8(fonts.Get(FontFace::Devanagari, 48), "हिन्दी", &shapedW, &shapedH);
    // Equal widths would mean that the font from Fonts shapes no better than the raw one.
    EXPECT_NE(shapedW, unshaped->w);

    // Glyphs, not boxes: no character of a sample falls back to the font's missing-glyph box.
    for (const char* sample :
         {"खेलें", "स्तर 12 🧠", "हिन्दी (क्षत्रिय)", "Você ganhou! 🎉", "Level 5 स्तर"}) {
        for (const TextRun& run : SplitRuns({{sample, {}}})) {
            // Emoji are drawn as sprites, not with the run's text font.
            if (run.script == TextScript::Emoji) continue;
            // Each run is checked against the font it would be drawn with, so a character put in
            // the wrong run fails.
            TTF_Font* font = fonts.Get(run.script, false, 32);
            for (char32_t c : DecodeUtf8(run.text))
                EXPECT_TRUE(TTF_GlyphIsProvided32(font, c))
                    << sample << ": U+" << std::hex << static_cast<unsigned>(c) << " in "
                    << EnumName(run.script);
        }
    }
}

TEST_F(TextRender, NeutralsJoinHindiOnlyWhenItsFontHasThem) {
    TTF_Font* devanagari = fonts.Get(FontFace::Devanagari, 32);
    ASSERT_NE(devanagari, nullptr);
    for (char32_t c = 0x20; c < 0x7F; ++c) {
        std::string text = "क";
        AppendUtf8(text, c);
        // The Hindi letter takes three bytes in UTF-8, so the text from byte 3 on is the tested
        // character alone. Letters are skipped, since they have a script of their own.
        if (!IsNeutralCluster(text.substr(3))) continue;
        const auto runs = SplitRuns({{text, {}}});
        const bool joined = runs.size() == 1 && runs[0].script == TextScript::Devanagari;
        // Checked both ways: a neutral the font has must join the run, and one it lacks must start
        // another, or it would be drawn as a missing-glyph box.
        EXPECT_EQ(joined, TTF_GlyphIsProvided32(devanagari, c) != 0) << "U+" << std::hex << unsigned(c);
    }
}

TEST_F(TextRender, EmojiInTextAreColouredAndLineSized) {
    TextStyle style = Style(32);
    TextRenderInfo info;
    SurfacePtr s = Render("🍎", style, 100, 60, &info);
    EXPECT_GT(CountPixels(s.get(), test::Saturated), 300);
    const Box box = CoveredBox(s.get());
    // The range surrounds the font size of 32, so an emoji stands about as tall as its line.
    EXPECT_GE(box.h, 26);
    EXPECT_LE(box.h, 40);
    EXPECT_LE(box.Bottom(), 60);

    // A ZWJ family, a skin tone, a flag and a keycap are one glyph each.
    for (const char* sequence : {"👨‍👩‍👧", "👍🏽", "🇮🇩", "1️⃣"}) {
        Render(sequence, style, 200, 60, &info);
        // The limit is 48 pixels at size 32. Two glyphs side by side would take about 64.
        EXPECT_LE(info.boundsSize.x, 1.5f * style.fontSize) << sequence;
    }
    // The colour tag does not tint emoji.
    SurfacePtr tagged = Render("<color=blue>🍎</color>", style, 100, 60);
    // A blue tint would take away the red channel, so red pixels show that the apple kept its own
    // colours.
    EXPECT_GT(CountPixels(tagged.get(), [](Rgba p) { return p.a > 128 && p.r > 150 && p.b < 100; }), 100);
}

TEST(TextStyle, AlignmentsAreNamedForContent) {
    EXPECT_EQ(EnumFromName<HorizontalAlign>("Center"), HorizontalAlign::Center);
    EXPECT_EQ(EnumFromName<HorizontalAlign>("Right"), HorizontalAlign::Right);
    EXPECT_EQ(EnumFromName<VerticalAlign>("Middle"), VerticalAlign::Middle);
    EXPECT_EQ(EnumFromName<VerticalAlign>("Bottom"), VerticalAlign::Bottom);
    // Renaming an enumerator breaks lookup by name, and the order here is the one the casts in
    // AlignsInsideTheRectangle use.
    EXPECT_EQ(EnumNameList<HorizontalAlign>(), "Left, Center, Right");
    EXPECT_EQ(EnumNameList<VerticalAlign>(), "Top, Middle, Bottom");
}

/// One line of the sample sheet, drawn onto a light background.
void Stamp(SDL_Surface* sheet, SDL_Surface* line, int y) {
    SDL_Rect place{10, y, line->w, line->h};
    // Blending lets the sheet show through the clear parts; a plain copy would overwrite them.
    SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(line, nullptr, sheet, &place);
}

TEST_F(TextRender, SampleSheetInFourLanguages) {
    const char* lines[] = {
        "Play · Main · Bermain · खेलें · Jogar",
        "Você ganhou! 🎉",
        "स्तर 12 🧠",
        "Level 5 स्तर 🧠 👍🏽 👨‍👩‍👧 🇮🇩 🇧🇷 1️⃣",
        "Tap <color=#E53935>the bulb</color> to <color=orange>win</color> <color=#1E88E5>हिन्दी</color>",
        "क्षत्रिय श्री द्वार ट्रेन हृदय",
    };
    const int lineHeight = 72, width = 760;
    // Eight rows of 72 hold six lines, the bold line and the sprite. They end at y = 10 + 576 =
    // 586, and the boxes of height 180 end at 766, inside the sheet's 776.
    SurfacePtr sheet(
        SDL_CreateRGBSurfaceWithFormat(0, width, lineHeight * 8 + 200, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGBA(sheet->format, 250, 248, 240, 255));
    TextStyle style = Style(36);
    style.color = {0.1f, 0.1f, 0.15f, 1};
    int y = 10;
    for (const char* text : lines) {
        // 20 less than the sheet leaves a margin of 10 on both sides.
        SurfacePtr line = Render(text, style, width - 20, lineHeight);
        EXPECT_GT(CountPixels(line.get(), [](Rgba p) { return p.a > 128; }), 200) << text;
        Stamp(sheet.get(), line.get(), y);
        y += lineHeight;
    }
    style.bold = true;
    style.align = HorizontalAlign::Center;
    Stamp(sheet.get(), Render("Bold: Jogar · खेलें 🎉", style, width - 20, lineHeight).get(), y);
    y += lineHeight;
    SurfacePtr sprite(emoji.RenderEmoji("🍎", 64));
    ASSERT_NE(sprite, nullptr);
    Stamp(sheet.get(), sprite.get(), y);
    y += lineHeight;

    // A wrapped, centred paragraph in a box, and small text.
    TextStyle paragraph = Style(28);
    paragraph.color = style.color;
    paragraph.align = HorizontalAlign::Center;
    paragraph.verticalAlign = VerticalAlign::Middle;
    // The x of 10 must match the one fixed in Stamp, or the paragraph would not lie on its box. It
    // ends at 370, 20 pixels before the small text.
    SDL_Rect box{10, y, 360, 180};
    SDL_FillRect(sheet.get(), &box, SDL_MapRGBA(sheet->format, 220, 230, 245, 255));
    Stamp(sheet.get(),
          Render("Arraste a <color=#E53935>lâmpada</color> até o interruptor 💡 बल्ब को स्विच तक खींचें", paragraph,
                 box.w, box.h)
              .get(),
          y);
    TextStyle small = Style(14);
    small.color = style.color;
    SDL_Rect right{390, y, 360, 180};
    SDL_SetSurfaceBlendMode(sheet.get(), SDL_BLENDMODE_NONE);
    SurfacePtr fine = Render(
        "Small 14 px: Bermain · Jogar · खेलें · स्तर 12 🧠 👍🏽\nSegunda linha, "
        "नई "
        "पंक्ति",
        small, right.w, right.h);
    SDL_SetSurfaceBlendMode(fine.get(), SDL_BLENDMODE_BLEND);
    // Blitted directly, because Stamp can only place a line at x = 10.
    SDL_BlitSurface(fine.get(), nullptr, sheet.get(), &right);

    // LB_TEXT_SHEET=/tmp/text-sheet.png keeps the sheet to look at.
    if (const char* path = std::getenv("LB_TEXT_SHEET")) {
        EXPECT_EQ(IMG_SavePNG(sheet.get(), path), 0) << path;
    }
}

}  // namespace
}  // namespace lb
