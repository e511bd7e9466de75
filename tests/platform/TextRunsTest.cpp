// Clusters, rich-text colour tags and the split of text into runs of one font.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/Graphemes.h"
#include "platform/text/RichText.h"
#include "platform/text/TextRuns.h"

namespace lb {

// Checks the steps that turn a string into drawable pieces, without opening a font: bytes into
// clusters, tags into coloured spans, and spans into runs of one script and colour. Most tests
// walk a table of inputs with the exact pieces expected, and the case name is printed on failure;
// one test passes the spans of ParseRichText on to SplitRuns to cover the two together. The
// PrintTo overloads make gtest show pieces as readable text.
void PrintTo(const TextRun& run, std::ostream* out) {
    *out << EnumName(run.script) << " \"" << run.text << "\" (" << run.color.r << ", " << run.color.g << ", "
         << run.color.b << ", " << run.color.a << ")";
}
// Must stay in namespace lb with its type, where gtest finds it by argument-dependent lookup;
// otherwise a failure prints raw bytes.
void PrintTo(const TextSpan& span, std::ostream* out) {
    *out << "\"" << span.text << "\" (" << span.color.r << ", " << span.color.g << ", " << span.color.b
         << ", " << span.color.a << ")";
}

namespace {

// A grey unlike any tag colour used here, so a piece that falls back to the base colour can be
// told from a tagged one.
constexpr Color kBase{0.2f, 0.2f, 0.2f, 1};
constexpr Color kRed{1, 0, 0};
constexpr Color kBlue{0, 0, 1};

struct ClusterCase {
    const char* name;
    std::string text;
    // In order. Joined together they give back the text, except that malformed bytes become
    // U+FFFD.
    std::vector<std::string> clusters;
};

TEST(TextRuns, ClustersKeepCharactersWhole) {
    // The malformed text is written as two literals because the letter a is a hex digit and would
    // be read as part of the \xFF escape. A bad sequence gives one U+FFFD per byte: the cut-off E2
    // 82 gives two, and so does the overlong C0 AF. A newline stands alone even after a joiner, so
    // that a line break is not hidden in a cluster.
    const ClusterCase cases[] = {
        {"latin", "Jogar", {"J", "o", "g", "a", "r"}},
        {"combining accent", "e\u0301a", {"e\u0301", "a"}},
        {"conjuncts and vowel signs", "क्षत्रिय", {"क्ष", "त्रि", "य"}},
        {"anusvara", "खेलें", {"खे", "लें"}},
        {"skin tone", "👍🏽👍", {"👍🏽", "👍"}},
        {"zwj family", "👨‍👩‍👧!", {"👨‍👩‍👧", "!"}},
        {"flags pair up", "🇮🇩🇧🇷", {"🇮🇩", "🇧🇷"}},
        {"keycap", "1️⃣2", {"1️⃣", "2"}},
        {"variation selector", "❤️a", {"❤️", "a"}},
        {"tag flag", "🏴󠁧󠁢󠁥󠁮󠁧󠁿x", {"🏴󠁧󠁢󠁥󠁮󠁧󠁿", "x"}},
        {"newline alone", "a\nb", {"a", "\n", "b"}},
        {"zwj before newline", "a\u200D\nb", {"a\u200D", "\n", "b"}},
        {"malformed bytes",
         "\xFF"
         "a\xE2\x82",
         {"\uFFFD", "a", "\uFFFD", "\uFFFD"}},
        {"overlong", "\xC0\xAF", {"\uFFFD", "\uFFFD"}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitClusters(c.text), c.clusters) << c.name;
}

struct RunCase {
    const char* name;
    std::string text;
    // Script and text only; colour is left to ColourChangeStartsARunAndKeepsWordsTogether.
    std::vector<std::pair<TextScript, std::string>> runs;
};

TEST(TextRuns, SplitsByScriptAndEmoji) {
    using enum TextScript;
    const RunCase cases[] = {
        {"english", "Play", {{Latin, "Play"}}},
        {"portuguese", "Você ganhou! 🎉", {{Latin, "Você ganhou! "}, {Emoji, "🎉"}}},
        {"hindi", "खेलें", {{Devanagari, "खेलें"}}},
        {"mixed", "Level 5 स्तर 🧠", {{Latin, "Level 5 "}, {Devanagari, "स्तर "}, {Emoji, "🧠"}}},
        {"digits join hindi", "स्तर 12 🧠", {{Devanagari, "स्तर 12 "}, {Emoji, "🧠"}}},
        {"leading neutrals take the next script", "(हिन्दी)", {{Devanagari, "(हिन्दी)"}}},
        {"space after emoji joins the text after", "👍🏽 ok", {{Emoji, "👍🏽"}, {Latin, " ok"}}},
        {"zwj sequence", "👨‍👩‍👧", {{Emoji, "👨‍👩‍👧"}}},
        {"flags", "🇮🇩🇧🇷", {{Emoji, "🇮🇩🇧🇷"}}},
        {"keycap", "1️⃣ Main", {{Emoji, "1️⃣"}, {Latin, " Main"}}},
        {"heart with selector", "❤️ Main", {{Emoji, "❤️"}, {Latin, " Main"}}},
        {"neutral the Devanagari font lacks",
         "नमस्ते @Lightbulb",
         {{Devanagari, "नमस्ते "}, {Latin, "@Lightbulb"}}},
        {"only neutrals", "12 + 3", {{Latin, "12 + 3"}}},
        {"copyright is text", "© 2024", {{Latin, "© 2024"}}},
        {"copyright as emoji", "©️", {{Emoji, "©️"}}},
        {"text presentation selector", "❤︎", {{Latin, "❤︎"}}},
        {"digit is not a keycap", "1 2", {{Latin, "1 2"}}},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<TextScript, std::string>> got;
        for (const TextRun& run : SplitRuns({{c.text, kBase}})) got.emplace_back(run.script, run.text);
        EXPECT_EQ(got, c.runs) << c.name;
    }
}

TEST(TextRuns, ColourChangeStartsARunAndKeepsWordsTogether) {
    const auto runs = SplitRuns(ParseRichText("Level <color=red>5</color> स्तर", kBase));
    // The coloured 5 splits text that would be one Latin run. The space after it returns to the
    // base colour and stays Latin, as it follows Latin text.
    const std::vector<TextRun> expected = {
        {"Level ", TextScript::Latin, kBase},
        {"5", TextScript::Latin, kRed},
        {" ", TextScript::Latin, kBase},
        {"स्तर", TextScript::Devanagari, kBase},
    };
    EXPECT_EQ(runs, expected);
}

struct RichCase {
    const char* name;
    std::string text;
    // In order, with neighbours of equal colour merged and empty spans left out, so an empty tag
    // pair gives an empty list.
    std::vector<TextSpan> spans;
};

TEST(TextRichText, ParsesColourTags) {
    // The bytes 255, 165, 0 as fractions of 255.
    const Color orange{1, 165 / 255.0f, 0};
    // A tag counts only if its colour can be read and a closing tag matches it; otherwise it stays
    // in the text letter for letter, along with the closing tag of a bad colour. Closing an inner
    // tag brings back the outer colour: "c" in the nested case is red again, and "d" has the base
    // colour. An unclosed outer tag does not spoil a complete pair inside it, so "b" is still
    // blue. The last two hex digits are alpha: 80 is 128 / 255.
    const RichCase cases[] = {
        {"plain", "Main", {{"Main", kBase}}},
        {"one tag", "a<color=red>b</color>c", {{"a", kBase}, {"b", kRed}, {"c", kBase}}},
        {"nested",
         "<color=red>a<color=#0000FF>b</color>c</color>d",
         {{"a", kRed}, {"b", kBlue}, {"c", kRed}, {"d", kBase}}},
        {"hex with alpha", "<color=#FF000080>x</color>", {{"x", Color(1, 0, 0, 128 / 255.0f)}}},
        {"name in quotes, any case", "<COLOR=\"Orange\">x</Color>", {{"x", orange}}},
        {"unknown tag stays text", "<b>bold</b>", {{"<b>bold</b>", kBase}}},
        {"bad colour stays text", "<color=#12>x</color>", {{"<color=#12>x</color>", kBase}}},
        {"unknown name stays text", "<color=teal>x</color>", {{"<color=teal>x</color>", kBase}}},
        {"unclosed stays text", "<color=red>never closed", {{"<color=red>never closed", kBase}}},
        {"stray close stays text", "a</color>b", {{"a</color>b", kBase}}},
        {"inner pair closes, outer unclosed",
         "<color=red>a<color=blue>b</color>",
         {{"<color=red>a", kBase}, {"b", kBlue}}},
        {"comparison signs", "3 < 5 > 2", {{"3 < 5 > 2", kBase}}},
        {"tag cut off", "x <color=red", {{"x <color=red", kBase}}},
        {"empty tag pair", "<color=red></color>", {}},
        {"same colour merges", "<color=red>a</color><color=red>b</color>", {{"ab", kRed}}},
        {"hindi inside", "<color=green>स्तर</color> 5", {{"स्तर", Color(0, 128 / 255.0f, 0)}, {" 5", kBase}}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseRichText(c.text, kBase), c.spans) << c.name;
}

}  // namespace
}  // namespace lb
