// Graphemes: UTF-8 decoding and the clusters (user-perceived characters) that text layout never splits.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lb {

/// The code point at `pos`, moving `pos` past it. A malformed or cut-off sequence reads as U+FFFD and
/// moves one byte.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos);
void AppendUtf8(std::string& out, char32_t codePoint);
std::u32string DecodeUtf8(std::string_view text);

/// Splits text into clusters: a base with its combining marks and variation selectors, Devanagari
/// conjuncts (consonant, virama, consonant), emoji with skin tones, ZWJ sequences, keycaps, flags
/// (regional indicator pairs) and tag sequences. Malformed bytes come out as U+FFFD, so every cluster is
/// valid UTF-8; a lone "\n" is a cluster of its own.
std::vector<std::string> SplitClusters(std::string_view utf8);

}  // namespace lb
