// TextRuns: splits coloured spans into runs that one font can draw (SDL_ttf has no font fallback).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/Enum.h"
#include "platform/text/RichText.h"

namespace lb {

/// Which family of font draws a run.
enum class TextScript { Latin, Devanagari, Emoji };

template <>
struct EnumInfo<TextScript> {
    static constexpr std::string_view name = "TextScript";
    static constexpr std::pair<TextScript, std::string_view> values[] = {
        {TextScript::Latin, "Latin"}, {TextScript::Devanagari, "Devanagari"}, {TextScript::Emoji, "Emoji"}};
};

struct TextRun {
    std::string text;
    TextScript script = TextScript::Latin;
    Color color;
    bool operator==(const TextRun&) const = default;
};

/// The script of one cluster (see SplitClusters), or Latin for neutral characters.
TextScript ClusterScript(std::string_view cluster);
/// Spaces, digits and punctuation: drawn in the font of the text around them.
bool IsNeutralCluster(std::string_view cluster);

/// Runs in text order. Neutral characters join the text run before them (the one after when they lead, or
/// follow an emoji) as long as that run's font has them; a neutral the Devanagari font lacks goes Latin.
/// Emoji runs hold emoji clusters only. A colour change always starts a new run.
std::vector<TextRun> SplitRuns(const std::vector<TextSpan>& spans);

}  // namespace lb
