// Text layout: tokens, line filling, alignment and best fit.
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/FontLibrary.h"
#include "engine/render/RichText.h"
#include "engine/render/Utf8Reader.h"

namespace engine {
namespace {

// Turns label text into placed glyph runs: Build decodes the text into units that carry a colour
// index and a face, Fill breaks them into lines, and Place aligns the lines and makes the pieces.
// A Builder is tied to one pixel size, so best fit makes a new one for each size it tries, over
// the same units. The colour table belongs to Build; Builder keeps references to it and to the
// fonts, so it must not outlive them.
struct Unit {
    char32_t c;
    uint16_t color;  // index into the colour table
    FontKind kind;
};

using Units = std::vector<Unit>;

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// The width stays 0 until the last loop of Fill, which measures each line once its units no longer
// change.
struct Line {
    Units units;
    float width = 0;
};

class Builder {
public:
    Builder(FontLibrary& fonts, const std::vector<std::optional<Color>>& colors, int px)
        : fonts_(fonts), colors_(colors), px_(px) {}

    // Groups of one face and one colour, as UTF-8.
    template <class F>
    void ForEachGroup(const Units& units, size_t from, size_t to, F&& visit) const {
        size_t start = from;
        // The loop runs one step past the last unit so that i == to closes the final group, and
        // testing that first keeps units[to] from being read. Faces P P F give the groups 0 to 2
        // and 2 to 3; an empty range gives no visit.
        for (size_t i = from; i <= to; ++i) {
            bool split =
                i == to || units[i].kind != units[start].kind || units[i].color != units[start].color;
            if (!split) continue;
            if (i > start) {
                std::string text;
                for (size_t k = start; k < i; ++k)
                    Utf8Reader::Append(text, units[k].c);
                visit(units[start], text);
            }
            start = i;
        }
    }

    // Measures group by group, just as Place advances x, so the widths that decide wrapping agree
    // with the placed pieces.
    float Width(const Units& units, size_t from, size_t to) const {
        float width = 0;
        ForEachGroup(units, from, to, [&](const Unit& unit, const std::string& text) {
            width += static_cast<float>(fonts_.Face(unit.kind, px_)->Measure(text).x);
        });
        return width;
    }

    // Takes the text in chunks: a newline, a stretch of spaces or a word. Empty text still gives
    // one empty line, and a newline at the end gives an empty last line.
    std::vector<Line> Fill(const Units& units, float maxWidth, bool wrap) const {
        std::vector<Line> lines(1);
        const bool limited = wrap && maxWidth > 0;
        bool wrappedStart = false;  // the current line began by wrapping: its leading spaces go
        auto newLine = [&](bool wrapped) {
            if (wrapped) {
                // Trailing spaces do not count against the line that ends here.
                Units& ending = lines.back().units;
                while (!ending.empty() && IsSpace(ending.back().c))
                    ending.pop_back();
            }
            lines.emplace_back();
            wrappedStart = wrapped;
        };
        size_t i = 0;
        while (i < units.size()) {
            if (units[i].c == '\n') {
                newLine(false);
                ++i;
                continue;
            }
            const bool space = IsSpace(units[i].c);
            size_t end = i;
            // The unit at i passes this test itself, so end moves beyond i and the outer loop
            // makes progress.
            while (end < units.size() && units[end].c != '\n' && IsSpace(units[end].c) == space)
                ++end;
            Units& line = lines.back().units;
            if (space) {
                // Spaces at the start of the text or after a newline stay as indentation. They are
                // added without a width check, since those that end a line are trimmed when it
                // wraps or in the final loop.
                if (!(wrappedStart && line.empty()))
                    line.insert(line.end(), units.begin() + i, units.begin() + end);
            } else if (!limited) {
                line.insert(line.end(), units.begin() + i, units.begin() + end);
            } else {
                const float wordWidth = Width(units, i, end);
                // The spaces already on the line count here: with maxWidth 100, a line of 70 and a
                // word of 35 make 105, so the word moves down. An empty line is not ended, or a
                // blank one would come before a word that is too wide.
                if (!line.empty() && Width(line, 0, line.size()) + wordWidth > maxWidth) newLine(true);
                if (wordWidth <= maxWidth) {
                    // newLine may have moved the storage of lines, which leaves the reference
                    // taken above dangling, so the last line is looked up again.
                    Units& target = lines.back().units;
                    target.insert(target.end(), units.begin() + i, units.begin() + end);
                    i = end;
                    continue;
                }
                // A word wider than a whole line breaks between characters.
                for (size_t k = i; k < end; ++k) {
                    Units& current = lines.back().units;
                    current.push_back(units[k]);
                    // A lone character wider than the box stays where it is; the size test keeps
                    // it from leaving an empty line behind.
                    if (current.size() > 1 && Width(current, 0, current.size()) > maxWidth) {
                        current.pop_back();
                        newLine(true);
                        lines.back().units.push_back(units[k]);
                    }
                }
            }
            i = end;
        }
        for (Line& line : lines) {
            // Lines that end at a newline or at the end of the text were not trimmed by newLine.
            // Without a limit, trailing spaces stay and count towards the width, and so towards
            // the alignment.
            if (limited) {
                while (!line.units.empty() && IsSpace(line.units.back().c))
                    line.units.pop_back();
            }
            line.width = Width(line.units, 0, line.units.size());
        }
        return lines;
    }

    TextLayoutResult Place(const std::vector<Line>& lines, const TextLayoutSettings& s) const {
        TextLayoutResult result;
        result.fontPixels = px_;
        result.lineCount = static_cast<int>(lines.size());
        auto primary = fonts_.Face(FontKind::Primary, px_);
        const float lineHeight = static_cast<float>(primary->LineSkip()) * s.lineSpacing;
        const float height = static_cast<float>(primary->Height());
        float widest = 0;
        for (const Line& line : lines)
            widest = std::max(widest, line.width);
        int kept = static_cast<int>(lines.size());
        if (s.truncate && s.box.y > 0) {
            kept = 0;
            // The last line needs only its glyph height, not a full line skip: with a skip of 20,
            // a height of 18 and a box of 58, the lines end at 18, 38 and 58, so three are kept. A
            // box lower than one line keeps none.
            while (kept < static_cast<int>(lines.size()) && kept * lineHeight + height <= s.box.y + 0.5f)
                ++kept;
        }
        const float total = kept > 0 ? (kept - 1) * lineHeight + height : 0.0f;
        // Counts the lines cut above as well, which Fits depends on.
        result.contentSize = {widest, lines.empty() ? 0.0f : (lines.size() - 1) * lineHeight + height};
        // Without a box width, lines are centred or right-aligned against the widest one.
        const float boxWidth = s.box.x > 0 ? s.box.x : widest;
        // The anchors run row by row, three to a row: LowerCenter is 7, which gives column 1 and
        // row 2.
        const int column = static_cast<int>(s.alignment) % 3;
        const int row = static_cast<int>(s.alignment) / 3;
        float top = 0;
        // When the text is taller than the box, top goes negative and the text spills evenly above
        // and below.
        if (row == 1) top = (s.box.y - total) * 0.5f;
        if (row == 2) top = s.box.y - total;
        for (int l = 0; l < kept; ++l) {
            const Line& line = lines[static_cast<size_t>(l)];
            float x = 0;
            if (column == 1) x = (boxWidth - line.width) * 0.5f;
            if (column == 2) x = boxWidth - line.width;
            const float lineTop = top + l * lineHeight;
            ForEachGroup(line.units, 0, line.units.size(), [&](const Unit& unit, const std::string& text) {
                auto face = fonts_.Face(unit.kind, px_);
                const float width = static_cast<float>(face->Measure(text).x);
                bool blank =
                    std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
                // Blank groups get no piece, but x still moves past them.
                if (!blank) {
                    TextPiece piece;
                    piece.run = fonts_.Run(unit.kind, px_, text);
                    // Runs of the fallback face sit on the primary face's baseline.
                    piece.position = {std::round(x),
                                      std::round(lineTop + primary->Ascent() - face->Ascent())};
                    piece.color = colors_[unit.color];
                    result.pieces.push_back(std::move(piece));
                }
                // x itself is not rounded, so rounding errors do not add up along the line.
                x += width;
            });
        }
        return result;
    }

private:
    FontLibrary& fonts_;
    const std::vector<std::optional<Color>>& colors_;
    int px_;
};

// Judges the text before truncation, so cutting lines cannot make a size pass. A box side of 0 or
// below sets no limit.
bool Fits(const TextLayoutResult& result, const std::vector<Line>& lines, const TextLayoutSettings& s) {
    if (s.box.y > 0 && result.contentSize.y > s.box.y + 0.5f) return false;
    if (s.box.x > 0) {
        for (const Line& line : lines) {
            if (line.width > s.box.x + 0.5f) return false;
        }
    }
    return true;
}

}  // namespace

TextLayoutResult TextLayout::Build(const TextLayoutSettings& s, FontLibrary& fonts) {
    // Entry 0 stands for no colour, and all spans without one share it.
    std::vector<std::optional<Color>> colors{std::nullopt};
    Units units;
    auto addSpan = [&](const std::string& text, std::optional<Color> color) {
        uint16_t index = 0;
        if (color) {
            colors.push_back(color);
            index = static_cast<uint16_t>(std::min<size_t>(colors.size() - 1, 0xffff));
        }
        Utf8Reader reader(text);
        while (!reader.AtEnd()) {
            char32_t c = reader.Next();
            // Dropping the carriage return makes "\r\n" a single line break.
            if (c == '\r') continue;
            units.push_back({c, index, c == '\n' ? FontKind::Primary : fonts.KindFor(c)});
        }
    };
    if (s.richText) {
        for (const RichTextSpan& span : RichText::Parse(s.text))
            addSpan(span.text, span.color);
    } else {
        addSpan(s.text, std::nullopt);
    }

    auto layoutAt = [&](int px, std::vector<Line>& lines) {
        Builder builder(fonts, colors, px);
        lines = builder.Fill(units, s.box.x, s.wrap);
        return builder.Place(lines, s);
    };

    std::vector<Line> lines;
    if (!s.bestFit)
        return layoutAt(std::clamp(s.fontPixels, FontLibrary::kMinPixelSize, FontLibrary::kMaxPixelSize),
                        lines);

    // The largest size in the range that fits; the smallest when none does.
    int lo = std::clamp(std::min(s.minPixels, s.maxPixels), FontLibrary::kMinPixelSize,
                        FontLibrary::kMaxPixelSize);
    int hi = std::clamp(std::max(s.minPixels, s.maxPixels), FontLibrary::kMinPixelSize,
                        FontLibrary::kMaxPixelSize);
    // The smallest size is laid out without a check, so there is a result even when nothing fits.
    TextLayoutResult best = layoutAt(lo, lines);
    while (lo < hi) {
        // Rounding up is what ends the search: with lo 10 and hi 11, mid is 11, while rounding
        // down would give 10 again and lo = mid would change nothing. The search takes it that a
        // size above one that fails fails too.
        int mid = (lo + hi + 1) / 2;
        TextLayoutResult attempt = layoutAt(mid, lines);
        if (Fits(attempt, lines, s)) {
            lo = mid;
            best = std::move(attempt);
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

}  // namespace engine
