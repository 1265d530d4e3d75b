// PlaceholderRecipe: how to paint a sprite that has no picture yet: a shape in a fill colour with an
// outline and a short label, so that screens read well before any art exists.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/Color.h"

namespace engine {

enum class PlaceholderShape { Rect, RoundRect, Circle, Diamond, Triangle, Hexagon, Star };

// "rect", "roundRect", "circle", "diamond", "triangle", "hexagon", "star" (without case).
std::optional<PlaceholderShape> ParsePlaceholderShape(std::string_view name);

struct PlaceholderRecipe {
    PlaceholderShape shape = PlaceholderShape::RoundRect;
    glm::ivec2 size{64, 64};  // pixels
    Color fill{0.55f, 0.58f, 0.62f, 1.0f};
    Color outline{0.15f, 0.16f, 0.18f, 1.0f};
    float outlineWidth = 3.0f;        // pixels; 0 for none
    float cornerRadius = 10.0f;       // pixels, round rectangles
    bool shade = true;                // lighter top, darker bottom
    std::string label;                // a short text or a glyph, drawn centred
    std::optional<Color> labelColor;  // default: white or near-black, whichever reads on the fill
};

}  // namespace engine
