// PlaceholderPainter: paints placeholder art from a recipe with anti-aliased edges, an outline, a
// soft vertical shade and a readable centred label.
#pragma once

#include "engine/render/Bitmap.h"
#include "engine/render/PlaceholderRecipe.h"

namespace engine {

class FontLibrary;

class PlaceholderPainter {
public:
    // Without fonts the label is left out.
    static Bitmap Paint(const PlaceholderRecipe& recipe, FontLibrary* fonts);
    // Signed distance from a point to the shape's edge in pixels, negative inside; the shape fills
    // a box of half-size `half` centred on the origin.
    static float Distance(const PlaceholderRecipe& recipe, glm::vec2 point, glm::vec2 half);
};

}  // namespace engine
