// TextLayout: lays a label's text out in pixels: rich-text colours, per-glyph face fallback, word
// wrapping (long words break between characters), line spacing, the nine alignments, vertical
// truncation and best fit (the largest size from a range that fits the box). The result is a list
// of shared text runs placed from the box's top-left corner, y down.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/render/GlyphRun.h"

namespace engine {

class FontLibrary;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextLayoutSettings {
    std::string text;
    bool richText = true;
    int fontPixels = 32;
    // The box in pixels; a width of 0 or below puts no limit on lines.
    glm::vec2 box{0.0f};
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;       // off: lines run past the box
    bool truncate = false;  // on: lines that do not fit the box's height are left out
    bool bestFit = false;
    int minPixels = 10;
    int maxPixels = 40;
    float lineSpacing = 1.0f;
    bool operator==(const TextLayoutSettings&) const = default;
};

struct TextPiece {
    std::shared_ptr<const GlyphRun> run;
    glm::vec2 position{0.0f};  // top-left of the run's picture, pixels from the box's top-left, y down
    std::optional<Color> color;
};

struct TextLayoutResult {
    std::vector<TextPiece> pieces;
    int fontPixels = 0;  // the size used (best fit may pick a smaller one)
    int lineCount = 0;
    glm::vec2 contentSize{0.0f};  // widest line and the height of all lines, pixels
};

class TextLayout {
public:
    static TextLayoutResult Build(const TextLayoutSettings& settings, FontLibrary& fonts);
};

}  // namespace engine
