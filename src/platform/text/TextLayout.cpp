// TextLayout: greedy line breaking over words made of pieces of one or more runs.
#include "platform/text/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/text/EmojiRasteriser.h"
#include "platform/text/Fonts.h"
#include "platform/text/Graphemes.h"

namespace lb {

namespace {

// Breaks runs of text into lines and gives each visible piece its box. Itemise cuts the runs into
// words, spaces and breaks; Layouter::Run hands each stretch of neighbouring words to PlaceWord as
// one unit, holding spaces back in pending_ until a word follows, and BreakWord splits a unit that
// is too wide for a line. Finish then aligns the lines and sets their pieces on shared baselines.
// Items and parts point into the caller's runs, which must outlive the layout pass. A Layouter
// keeps its lines between calls, so it serves one Run.
struct Item {
    enum Kind { Word, Space, Break } kind;
    const TextRun* run = nullptr;
    std::string text;
};

/// Words, spaces and breaks in text order. Every emoji is an item of its own so it can be measured alone.
std::vector<Item> Itemise(const std::vector<TextRun>& runs) {
    std::vector<Item> items;
    for (const TextRun& run : runs) {
        if (run.script == TextScript::Emoji) {
            for (std::string& cluster : SplitClusters(run.text)) items.push_back({Item::Word, &run, cluster});
            continue;
        }
        for (std::string& cluster : SplitClusters(run.text)) {
            // Dropping "\r" makes "\r\n" a single break.
            if (cluster == "\r") continue;
            if (cluster == "\t") cluster.assign(1, ' ');
            const Item::Kind kind = cluster == "\n" ? Item::Break : cluster == " " ? Item::Space : Item::Word;
            // Only items of the same run join, since a piece has one script and one colour. A word
            // that changes colour halfway becomes two items, which PlaceWord keeps together.
            if (kind != Item::Break && !items.empty() && items.back().kind == kind &&
                items.back().run == &run)
                items.back().text += cluster;
            else
                items.push_back({kind, &run, kind == Item::Break ? std::string() : cluster});
        }
    }
    return items;
}

struct Placed {
    const TextRun* run;
    std::string text;
    int width;
    bool space;
};

struct Line {
    std::vector<Placed> parts;
    int width = 0;
    bool hasWords = false;
};

class Layouter {
public:
    // A limit_ of 0 stands for no wrapping. The emoji height is rounded once here, so measuring
    // and drawing agree: size 50 gives 50 * 128 / 109 = 58.7, so 59.
    Layouter(const TextStyle& style, int fontSize, int width, Fonts& fonts, EmojiRasteriser& emoji)
        : style_(style),
          fontSize_(fontSize),
          limit_(style.wrap && width > 0 ? width : 0),
          fonts_(fonts),
          emoji_(emoji),
          emojiHeight_(std::max(1, static_cast<int>(std::lround(fontSize * kEmojiHeightPerEm)))) {}

    TextLayout Run(const std::vector<TextRun>& runs, int width) {
        const std::vector<Item> items = Itemise(runs);
        // One line exists from the start, so empty text still has a line count of 1 and the height
        // of a line.
        lines_.emplace_back();
        paragraphStart_ = true;
        for (std::size_t i = 0; i < items.size();) {
            if (items[i].kind == Item::Break) {
                pending_.clear();
                lines_.emplace_back();
                paragraphStart_ = true;
                ++i;
            } else if (items[i].kind == Item::Space) {
                pending_.push_back(
                    {items[i].run, items[i].text, Measure(*items[i].run, items[i].text), true});
                ++i;
            } else {
                std::size_t end = i;
                while (end < items.size() && items[end].kind == Item::Word) ++end;
                PlaceWord(items, i, end);
                i = end;
            }
        }
        return Finish(width);
    }

private:
    TTF_Font* FontOf(const TextRun& run) { return fonts_.Get(run.script, style_.bold, fontSize_); }

    int Measure(const TextRun& run, const std::string& text) {
        if (run.script == TextScript::Emoji) {
            int total = 0;
            for (const std::string& cluster : SplitClusters(text))
                total += emoji_.GlyphWidth(cluster, emojiHeight_);
            return total;
        }
        TTF_Font* font = FontOf(run);
        int w = 0, h = 0;
        // Without a font, or when SDL_ttf fails, the width is 0 and the layout goes on.
        if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
        return w;
    }

    int PendingWidth() const {
        int w = 0;
        for (const Placed& p : pending_) w += p.width;
        return w;
    }

    void NewLine() {
        pending_.clear();
        lines_.emplace_back();
        paragraphStart_ = false;
    }

    void Append(Placed part) {
        Line& line = lines_.back();
        if (!part.space) {
            // Spaces before the first word show only at the start of a paragraph.
            if (line.hasWords || paragraphStart_)
                for (Placed& space : pending_) {
                    line.width += space.width;
                    line.parts.push_back(std::move(space));
                }
            pending_.clear();
            line.hasWords = true;
        }
        line.width += part.width;
        line.parts.push_back(std::move(part));
    }

    void PlaceWord(const std::vector<Item>& items, std::size_t begin, std::size_t end) {
        std::vector<Placed> parts;
        int total = 0;
        for (std::size_t i = begin; i < end; ++i) {
            parts.push_back({items[i].run, items[i].text, Measure(*items[i].run, items[i].text), false});
            total += parts.back().width;
        }
        // The waiting spaces count too: with a limit of 100, 60 used, 5 of spaces and a word of 40
        // make 105, so the word moves down and NewLine drops the spaces. A line with no words yet
        // is kept, because a fresh one would give no more room.
        if (limit_ > 0 && lines_.back().hasWords && lines_.back().width + PendingWidth() + total > limit_)
            NewLine();
        // Spaces count only where Append would show them, so the two conditions must stay alike.
        const int before = lines_.back().hasWords || paragraphStart_ ? PendingWidth() : 0;
        if (limit_ > 0 && lines_.back().width + before + total > limit_) {
            BreakWord(parts);
            return;
        }
        for (Placed& part : parts) Append(std::move(part));
    }

    /// Fills lines cluster by cluster; a line always takes at least one cluster.
    void BreakWord(std::vector<Placed>& parts) {
        brokeWord_ = true;
        for (Placed& part : parts) {
            std::string partial;
            int partialWidth = 0;
            for (const std::string& cluster : SplitClusters(part.text)) {
                const std::string candidate = partial + cluster;
                // The whole candidate is measured again rather than adding cluster widths, since
                // kerning and shaping can change the width of neighbours.
                const int width = Measure(*part.run, candidate);
                const int before = lines_.back().hasWords || paragraphStart_ ? PendingWidth() : 0;
                const bool lineEmpty = !lines_.back().hasWords && partial.empty();
                // With a limit of 50 and clusters 20 wide on an empty line, the third would make
                // 60, so the first two are placed at 40 and the third starts the next line. When
                // partial is empty, the earlier parts are already placed and only NewLine is
                // needed.
                if (!lineEmpty && lines_.back().width + before + width > limit_) {
                    if (!partial.empty()) Append({part.run, partial, partialWidth, false});
                    NewLine();
                    partial = cluster;
                    partialWidth = Measure(*part.run, partial);
                } else {
                    partial = candidate;
                    partialWidth = width;
                }
            }
            if (!partial.empty()) Append({part.run, partial, partialWidth, false});
        }
    }

    /// How far the word's surface reaches left of the pen: its width, less its width after a space, plus
    /// the space.
    int LeftOverhang(const Placed& part) {
        if (part.space || part.run->script == TextScript::Emoji) return 0;
        const int space = Measure(*part.run, " ");
        std::string afterSpace = " ";
        afterSpace += part.text;
        const int shifted = Measure(*part.run, afterSpace);
        // A word 30 wide, a space of 5 and 33 for both together give 30 + 5 - 33 = 2. The clamp
        // discards a negative result and keeps the pen from moving back more than half the word.
        return std::clamp(part.width + space - shifted, 0, part.width / 2);
    }

    struct Metrics {
        int ascent, descent;
    };

    Metrics MetricsOf(const TextRun* run) {
        if (run && run->script == TextScript::Emoji) {
            const int ascent = static_cast<int>(std::lround(emojiHeight_ * emoji_.AscentShare()));
            // Descent is the remainder, not rounded on its own, so the two always add up to
            // emojiHeight_, the height the widths were measured at.
            return {ascent, emojiHeight_ - ascent};
        }
        TTF_Font* font = fonts_.Get(run ? run->script : TextScript::Latin, style_.bold, fontSize_);
        if (!font) return {fontSize_, 0};
        return {TTF_FontAscent(font), TTF_FontHeight(font) - TTF_FontAscent(font)};
    }

    TextLayout Finish(int width) {
        TextLayout layout;
        layout.fontSize = fontSize_;
        layout.brokeWord = brokeWord_;
        layout.lineCount = static_cast<int>(lines_.size());
        int top = 0;
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            Line& line = lines_[i];
            while (!line.parts.empty() && line.parts.back().space) {
                line.width -= line.parts.back().width;
                line.parts.pop_back();
            }
            // Starts from the Latin face, so blank lines and lines of other scripts are at least
            // as tall as a Latin one.
            Metrics metrics = MetricsOf(nullptr);
            for (const Placed& part : line.parts) {
                const Metrics m = MetricsOf(part.run);
                metrics.ascent = std::max(metrics.ascent, m.ascent);
                metrics.descent = std::max(metrics.descent, m.descent);
            }
            // A glyph that reaches left of its pen position (J, some vowel signs) makes SDL_ttf widen the
            // word's surface on the left; inside a line the pen pulls back over that margin.
            std::vector<int> overhang(line.parts.size(), 0);
            // The first part keeps its margin, as nothing stands before it to pull back over. The
            // line width shrinks too, and has to before alignment uses it.
            for (std::size_t k = 1; k < line.parts.size(); ++k) {
                overhang[k] = LeftOverhang(line.parts[k]);
                line.width -= overhang[k];
            }
            int x = 0;
            if (width > 0 && style_.align == HorizontalAlign::Center) x = (width - line.width) / 2;
            if (width > 0 && style_.align == HorizontalAlign::Right) x = width - line.width;
            const int baseline = top + metrics.ascent;
            for (std::size_t k = 0; k < line.parts.size(); ++k) {
                Placed& part = line.parts[k];
                x -= overhang[k];
                if (!part.space) {
                    // Each piece hangs from the shared baseline by its own ascent: with an emoji
                    // ascent of 45 and a text ascent of 40, the text starts 5 pixels lower. Spaces
                    // only move x.
                    const Metrics m = MetricsOf(part.run);
                    layout.pieces.push_back({std::move(part.text), part.run->script, part.run->color, x,
                                             baseline - m.ascent, part.width, m.ascent + m.descent});
                }
                x += part.width;
            }
            layout.width = std::max(layout.width, line.width);
            const int lineHeight = metrics.ascent + metrics.descent;
            // Spacing applies between lines, not after the last: three lines of 50 at 1.2 start at
            // 0, 60 and 120 and give a height of 170.
            if (i + 1 == lines_.size()) layout.height = top + lineHeight;
            top += static_cast<int>(std::lround(lineHeight * style_.lineSpacing));
        }
        return layout;
    }

    const TextStyle& style_;
    int fontSize_;
    int limit_;
    Fonts& fonts_;
    EmojiRasteriser& emoji_;
    int emojiHeight_;
    std::vector<Line> lines_;
    std::vector<Placed> pending_;
    bool paragraphStart_ = true;
    bool brokeWord_ = false;
};

}  // namespace

TextLayout LayOutText(const std::vector<TextRun>& runs, const TextStyle& style, int fontSize, int width,
                      Fonts& fonts, EmojiRasteriser& emoji) {
    return Layouter(style, fontSize, width, fonts, emoji).Run(runs, width);
}

}  // namespace lb
