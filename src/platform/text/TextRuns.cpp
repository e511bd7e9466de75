// TextRuns: script of each cluster, then neutral characters resolved to the text around them.
#include "platform/text/TextRuns.h"

#include <optional>

#include "platform/text/Graphemes.h"

namespace lb {

namespace {

// Turns coloured spans into runs that one font can draw. Each span is cut into clusters, and each
// cluster is classified from its first code point and any variation selector or keycap mark it
// holds. A second pass settles neutral clusters from their neighbours, and a last pass merges
// adjacent clusters with equal script and colour. Settling has to finish before merging, because
// run boundaries are found by comparing final scripts. The neutral kind stays inside this code:
// callers see only the three scripts, plus a separate yes-or-no test.
enum class Kind { Latin, Devanagari, Emoji, Neutral };

bool In(char32_t c, char32_t lo, char32_t hi) {
    return c >= lo && c <= hi;
}

/// Characters drawn as emoji even without U+FE0F.
bool IsEmojiByDefault(char32_t c) {
    return In(c, 0x1F000, 0x1FAFF) || In(c, 0x2600, 0x27BF) || In(c, 0x2B05, 0x2B07) ||
           In(c, 0x2B1B, 0x2B1C) || c == 0x2B50 || c == 0x2B55 || In(c, 0x231A, 0x231B) ||
           In(c, 0x23E9, 0x23F3) || In(c, 0x23F8, 0x23FA) || c == 0x3030 || c == 0x303D || c == 0x3297 ||
           c == 0x3299;
}

bool IsDevanagari(char32_t c) {
    return In(c, 0x0900, 0x097F) || In(c, 0xA8E0, 0xA8FF) || In(c, 0x1CD0, 0x1CFF);
}

bool IsNeutral(char32_t c) {
    // Setting bit 0x20 folds ASCII capitals onto small letters, so one range test covers both: 'A'
    // (0x41) becomes 0x61, while '[' (0x5B) becomes 0x7B, just past 'z', and stays neutral.
    return (c < 0x80 && !In(c | 0x20, 'a', 'z')) || In(c, 0xA0, 0xBF) || c == 0xD7 || c == 0xF7 ||
           In(c, 0x2000, 0x206F) || In(c, 0x20A0, 0x20CF) || In(c, 0x2190, 0x21FF) || c == 0x2212;
}

/// The neutral characters Noto Sans Devanagari has glyphs for (a test checks this list against the font).
bool DevanagariFontHas(char32_t c) {
    return In(c, 0x20, 0x23) || c == 0x25 || In(c, 0x27, 0x3F) || In(c, 0x5B, 0x5F) || In(c, 0x7B, 0x7E) ||
           c == 0xA0 || c == 0xAD || c == 0xD7 || c == 0xF7 || In(c, 0x200B, 0x200D) || c == 0x2010 ||
           In(c, 0x2013, 0x2014) || In(c, 0x2018, 0x2019) || In(c, 0x201C, 0x201D) || c == 0x2026 ||
           c == 0x20B9 || c == 0x2212;
}

Kind KindOf(const std::u32string& cps) {
    if (cps.empty()) return Kind::Neutral;
    const char32_t base = cps[0];
    const bool textStyle = cps.find(0xFE0E) != std::u32string::npos;
    const bool emojiStyle = cps.find(0xFE0F) != std::u32string::npos;
    const bool keycap = cps.find(0x20E3) != std::u32string::npos;
    // Tested before the neutral check, because a keycap's base is itself neutral: a plain "1" is
    // neutral, but "1" followed by U+20E3 is an emoji. U+FE0E switches this branch off even for
    // characters that are emoji by default.
    if (!textStyle && (IsEmojiByDefault(base) || emojiStyle || keycap)) {
        // A letter with FE0F is still a letter.
        if (!(base < 0x80 && In(base | 0x20, 'a', 'z')) && !IsDevanagari(base)) return Kind::Emoji;
    }
    if (IsDevanagari(base)) return Kind::Devanagari;
    if (IsNeutral(base)) return Kind::Neutral;
    // Everything not recognised above lands here, including scripts other than Latin.
    return Kind::Latin;
}

TextScript ScriptOf(Kind kind) {
    switch (kind) {
        case Kind::Devanagari:
            return TextScript::Devanagari;
        case Kind::Emoji:
            return TextScript::Emoji;
        default:
            return TextScript::Latin;
    }
}

bool FontHas(TextScript script, const std::u32string& cps) {
    if (script != TextScript::Devanagari) return true;
    // One code point without a glyph is enough to reject the whole cluster, since a cluster is
    // never split between fonts.
    for (char32_t c : cps)
        if (!DevanagariFontHas(c)) return false;
    return true;
}

}  // namespace

TextScript ClusterScript(std::string_view cluster) {
    return ScriptOf(KindOf(DecodeUtf8(cluster)));
}

bool IsNeutralCluster(std::string_view cluster) {
    return KindOf(DecodeUtf8(cluster)) == Kind::Neutral;
}

std::vector<TextRun> SplitRuns(const std::vector<TextSpan>& spans) {
    struct Item {
        std::string text;
        std::u32string cps;
        Kind kind;
        const Color* color;
    };
    std::vector<Item> items;
    for (const TextSpan& span : spans) {
        for (std::string& cluster : SplitClusters(span.text)) {
            std::u32string cps = DecodeUtf8(cluster);
            const Kind kind = KindOf(cps);
            // The kind and the code points are taken before the text is moved away. The colour is
            // only pointed to, which holds because the caller's spans outlive the items.
            items.push_back({std::move(cluster), std::move(cps), kind, &span.color});
        }
    }

    // Each neutral takes the text script before it, else the next one after it, else Latin.
    std::vector<TextScript> scripts(items.size(), TextScript::Latin);
    std::optional<TextScript> previous;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Kind kind = items[i].kind;
        // An emoji cuts the link to earlier text, so neutrals after it look ahead instead of back.
        if (kind == Kind::Emoji) previous.reset();
        if (kind != Kind::Neutral) {
            scripts[i] = ScriptOf(kind);
            if (kind != Kind::Emoji) previous = scripts[i];
            continue;
        }
        std::optional<TextScript> chosen = previous;
        if (!chosen) {
            for (std::size_t j = i + 1; j < items.size() && !chosen; ++j) {
                // The search ahead also stops at an emoji, so neutrals between two emoji with no
                // text among them end up Latin.
                if (items[j].kind == Kind::Emoji) break;
                if (items[j].kind != Kind::Neutral) chosen = ScriptOf(items[j].kind);
            }
        }
        const TextScript script = chosen.value_or(TextScript::Latin);
        // The fallback touches this cluster alone, as the remembered script is left unchanged. In
        // "स्तर & 12" the '&' goes Latin, while the space and digits after it return to
        // Devanagari, giving three runs.
        scripts[i] = FontHas(script, items[i].cps) ? script : TextScript::Latin;
    }

    std::vector<TextRun> runs;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Color& color = *items[i].color;
        // Neighbouring spans of equal colour and script share a run, so a span boundary alone does
        // not split the text.
        if (runs.empty() || runs.back().script != scripts[i] || !(runs.back().color == color))
            runs.push_back({"", scripts[i], color});
        runs.back().text += items[i].text;
    }
    return runs;
}

}  // namespace lb
