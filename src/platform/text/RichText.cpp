// RichText: colour tags matched like brackets; everything unmatched is plain text.
#include "platform/text/RichText.h"

#include <cctype>
#include <utility>

namespace lb {

namespace {

// Turns tagged text into coloured spans in three passes. Tokenise cuts the input into text,
// opening and closing tags, the first half of ParseRichText pairs the tags, and the second half
// walks the tokens with a stack of colours and builds the spans. Tokens hold views into the
// caller's text, so it must stay alive until the spans, which own copies, are built. Nothing is
// rejected: whatever is not a paired colour tag comes out as ordinary text.
struct Token {
    enum Kind { Text, Open, Close } kind;
    std::string_view raw;
    Color color;
    bool matched = false;
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Reads the digits in base 16, high one first, so "CC" gives 12 * 16 + 12 = 204. Any other
// character gives nothing.
std::optional<int> HexByte(std::string_view two) {
    int value = 0;
    for (char c : two) {
        value *= 16;
        if (c >= '0' && c <= '9')
            value += c - '0';
        else if (c >= 'a' && c <= 'f')
            value += c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            value += c - 'A' + 10;
        else
            return std::nullopt;
    }
    return value;
}

/// The tag between '<' and '>', or nothing when it is not a colour tag.
std::optional<Token> ParseTag(std::string_view raw) {
    // Tokenise passes the brackets too, so raw has at least two characters and the subtraction
    // cannot wrap.
    const std::string_view inner = raw.substr(1, raw.size() - 2);
    if (EqualsIgnoreCase(inner, "/color")) return Token{Token::Close, raw, {}};
    constexpr std::string_view kOpen = "color=";
    if (inner.size() <= kOpen.size() || !EqualsIgnoreCase(inner.substr(0, kOpen.size()), kOpen))
        return std::nullopt;
    const auto color = ParseColorValue(inner.substr(kOpen.size()));
    if (!color) return std::nullopt;
    return Token{Token::Open, raw, *color};
}

std::vector<Token> Tokenise(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t textStart = 0, pos = 0;
    while ((pos = text.find('<', pos)) != std::string_view::npos) {
        const std::size_t close = text.find_first_of("<>", pos + 1);
        // A second '<' before any '>' means the first was plain text, so scanning restarts at the
        // second and a real tag there is still found. textStart stays put, which keeps the skipped
        // characters for the next text token.
        if (close == std::string_view::npos || text[close] == '<') {
            pos = close == std::string_view::npos ? text.size() : close;
            continue;
        }
        auto tag = ParseTag(text.substr(pos, close + 1 - pos));
        if (!tag) {
            pos = close + 1;
            continue;
        }
        if (pos > textStart) tokens.push_back({Token::Text, text.substr(textStart, pos - textStart), {}});
        tokens.push_back(*tag);
        pos = textStart = close + 1;
    }
    if (textStart < text.size()) tokens.push_back({Token::Text, text.substr(textStart), {}});
    return tokens;
}

}  // namespace

std::optional<Color> ParseColorValue(std::string_view value) {
    // The size check keeps a lone quote from counting as both its opening and closing mark.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value[0] == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        // Alpha starts opaque for the six-digit form: "#FFCC00" fills 255, 204, 0 and leaves the
        // last 255.
        int channels[4] = {0, 0, 0, 255};
        for (std::size_t i = 0; i < hex.size() / 2; ++i) {
            const auto byte = HexByte(hex.substr(i * 2, 2));
            if (!byte) return std::nullopt;
            channels[i] = *byte;
        }
        return Color(channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f);
    }
    static constexpr std::pair<std::string_view, Color> kNames[] = {
        {"red", {1, 0, 0}},
        {"green", {0, 128 / 255.0f, 0}},
        {"blue", {0, 0, 1}},
        {"yellow", {1, 1, 0}},
        {"white", {1, 1, 1}},
        {"black", {0, 0, 0}},
        {"orange", {1, 165 / 255.0f, 0}},
    };
    for (const auto& [name, color] : kNames)
        if (EqualsIgnoreCase(value, name)) return color;
    return std::nullopt;
}

std::vector<TextSpan> ParseRichText(std::string_view utf8, Color baseColor) {
    std::vector<Token> tokens = Tokenise(utf8);
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Token::Open) {
            open.push_back(i);
        } else if (tokens[i].kind == Token::Close && !open.empty()) {
            // A closing tag takes the nearest open one. With red opened, then blue, then a single
            // close, blue is paired and the red tag stays as text.
            tokens[open.back()].matched = tokens[i].matched = true;
            open.pop_back();
        }
    }

    std::vector<TextSpan> spans;
    // Only paired tags push and pop, so the base colour is never popped and back() is valid
    // throughout.
    std::vector<Color> stack{baseColor};
    const auto append = [&](std::string_view text) {
        if (text.empty()) return;
        if (!spans.empty() && spans.back().color == stack.back())
            spans.back().text += text;
        else
            spans.push_back({std::string(text), stack.back()});
    };
    for (const Token& token : tokens) {
        if (token.kind == Token::Text || !token.matched)
            append(token.raw);
        else if (token.kind == Token::Open)
            stack.push_back(token.color);
        else
            stack.pop_back();
    }
    return spans;
}

}  // namespace lb
