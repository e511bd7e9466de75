// Graphemes: UTF-8 decoding and cluster boundaries for the scripts and emoji the game shows.
#include "platform/text/Graphemes.h"

namespace lb {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kZwj = 0x200D;
constexpr char32_t kVirama = 0x094D;

bool In(char32_t c, char32_t lo, char32_t hi) {
    return c >= lo && c <= hi;
}

bool IsRegionalIndicator(char32_t c) {
    return In(c, 0x1F1E6, 0x1F1FF);
}

bool IsDevanagariConsonant(char32_t c) {
    return In(c, 0x0915, 0x0939) || In(c, 0x0958, 0x095F) || In(c, 0x0978, 0x097F);
}

struct Range {
    char32_t lo, hi;
};

/// Code points that belong to the character before them.
constexpr Range kExtending[] = {
    {0x0300, 0x036F},    // combining diacritics
    {0x0900, 0x0903},    // Devanagari candrabindu, anusvara, visarga
    {0x093A, 0x093C},    // Devanagari vowel signs, nukta
    {0x093E, 0x094F},    // Devanagari vowel signs, virama
    {0x0951, 0x0957},    // Devanagari stress and vowel signs
    {0x0962, 0x0963},    // Devanagari vocalic vowel signs
    {0x1AB0, 0x1AFF},    // combining diacritics extended
    {0x1CD0, 0x1CF9},    // Vedic extensions
    {0x1DC0, 0x1DFF},    // combining diacritics supplement
    {0x200C, 0x200C},    // ZWNJ
    {0x20D0, 0x20FF},    // combining marks for symbols, the keycap U+20E3 among them
    {0xA8E0, 0xA8F1},    // Devanagari extended marks
    {0xFE00, 0xFE0F},    // variation selectors (FE0E text, FE0F emoji)
    {0xFE20, 0xFE2F},    // combining half marks
    {0x1F3FB, 0x1F3FF},  // skin tones
    {0xE0020, 0xE007F},  // tags (subdivision flags)
    {0xE0100, 0xE01EF},  // variation selectors supplement
};

bool Extends(char32_t c) {
    for (const Range& r : kExtending)
        if (In(c, r.lo, r.hi)) return true;
    return false;
}

}  // namespace

char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    int length = 0;
    char32_t c = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if (In(lead, 0xC2, 0xDF)) {
        length = 2, c = lead & 0x1F;
    } else if (In(lead, 0xE0, 0xEF)) {
        length = 3, c = lead & 0x0F;
    } else if (In(lead, 0xF0, 0xF4)) {
        length = 4, c = lead & 0x07;
    } else {
        ++pos;
        return kReplacement;
    }
    if (pos + length > text.size()) {
        ++pos;
        return kReplacement;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return kReplacement;
        }
        c = (c << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
    if (overlong || In(c, 0xD800, 0xDFFF) || c > 0x10FFFF) {
        ++pos;
        return kReplacement;
    }
    pos += length;
    return c;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t pos = 0; pos < text.size();) out += DecodeUtf8(text, pos);
    return out;
}

std::vector<std::string> SplitClusters(std::string_view utf8) {
    const std::u32string cps = DecodeUtf8(utf8);
    std::vector<std::string> clusters;
    std::size_t i = 0;
    while (i < cps.size()) {
        std::size_t end = i + 1;
        const char32_t base = cps[i];
        if (IsRegionalIndicator(base) && end < cps.size() && IsRegionalIndicator(cps[end])) {
            ++end;
        } else if (base != '\n') {
            while (end < cps.size()) {
                const char32_t c = cps[end];
                if (c == kZwj) {
                    // ZWJ glues the next character on: emoji sequences, explicit Devanagari half forms.
                    end += end + 1 < cps.size() && cps[end + 1] != '\n' ? 2 : 1;
                } else if (Extends(c)) {
                    ++end;
                } else if (cps[end - 1] == kVirama && IsDevanagariConsonant(c)) {
                    ++end;
                } else {
                    break;
                }
            }
        }
        std::string cluster;
        for (std::size_t k = i; k < end; ++k) AppendUtf8(cluster, cps[k]);
        clusters.push_back(std::move(cluster));
        i = end;
    }
    return clusters;
}

}  // namespace lb
