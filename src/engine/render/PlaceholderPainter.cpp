// Painting placeholder art: shapes by signed distance (which gives anti-aliasing and outlines for
// free), then the label.
#include "engine/render/PlaceholderPainter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/FontLibrary.h"

namespace engine {
namespace {

// Paints a recipe into a bitmap by asking, for each pixel centre, how far it lies from the edge of
// the shape. Paint sizes the picture and calls Distance, which picks a box, ellipse or polygon
// formula. The signed result, negative inside, sets both the pixel's coverage and the blend
// between outline and fill. The label goes on last, over the finished shape. Shapes are centred on
// the origin with y up, while bitmap rows run downwards.
constexpr float kPi = 3.14159265f;

float BoxDistance(glm::vec2 p, glm::vec2 half) {
    // q is how far p lies past each side. For half (10, 5), p (13, 9) gives q (3, 4) and distance
    // 5; p (8, 0) gives q (-2, -5) and distance -2, the nearest side.
    glm::vec2 q = glm::abs(p) - half;
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f);
}

// Signed distance to a closed polygon (any winding), negative inside.
float PolygonDistance(glm::vec2 p, const std::vector<glm::vec2>& v) {
    // d holds the squared distance until the end, so one square root is enough. The list must not
    // be empty.
    float d = glm::dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        glm::vec2 e = v[j] - v[i];
        glm::vec2 w = p - v[i];
        // b runs from the nearest point on the edge to p; the clamp keeps that point between the
        // two ends. Neighbouring vertices must differ, or e is zero and this divides by zero.
        glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // Each edge crossed by a level ray from p flips the sign, so an odd count means inside.
        // Pairing >= with < counts a vertex shared by two edges once.
        bool c1 = p.y >= v[i].y;
        bool c2 = p.y < v[j].y;
        bool c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

std::vector<glm::vec2> RegularPolygon(glm::vec2 half, int sides, float startAngle) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < sides; ++i) {
        // Corners lie on the ellipse with the given half axes: half (10, 10), six sides and angle
        // 0 give (10, 0), then (5, 8.66).
        float a = startAngle + 2.0f * kPi * i / sides;
        points.push_back({std::cos(a) * half.x, std::sin(a) * half.y});
    }
    return points;
}

std::vector<glm::vec2> StarPolygon(glm::vec2 half) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < 10; ++i) {
        // Starts at the top and steps 36 degrees, alternating tips at full radius with notches at
        // 0.45.
        float a = kPi / 2 + kPi * i / 5;
        float r = (i % 2 == 0) ? 1.0f : 0.45f;
        points.push_back({std::cos(a) * half.x * r, std::sin(a) * half.y * r});
    }
    return points;
}

Color Shaded(const Color& base, float t, bool shade) {
    if (!shade) return base;
    // t is 0 at the top and 1 at the bottom: up to 12 percent lighter at the top, darker below.
    float k = 0.12f * (1.0f - 2.0f * t);
    // Lightening moves a channel towards 1 and darkening scales it towards 0: 0.5 becomes 0.56 at
    // the top and 0.44 at the bottom. Alpha is kept.
    auto f = [&](float c) { return std::clamp(k > 0 ? c + (1.0f - c) * k : c * (1.0f + k), 0.0f, 1.0f); };
    return {f(base.r), f(base.g), f(base.b), base.a};
}

float Luminance(const Color& c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

void DrawLabel(Bitmap& image, const PlaceholderRecipe& recipe, FontLibrary& fonts) {
    if (recipe.label.empty()) return;
    const Color color = recipe.labelColor.value_or(
        Luminance(recipe.fill) > 0.6f ? Color(0.08f, 0.08f, 0.1f, 1) : Color::White());
    const float maxWidth = image.Width() * 0.82f - 2 * recipe.outlineWidth;
    const float maxHeight = image.Height() * 0.62f;
    // The height gives the first guess, which is then scaled by the width ratio: size 62 measuring
    // 156 wide against a limit of 78 becomes 31.
    int size = std::max(6, static_cast<int>(maxHeight));
    glm::ivec2 measured = fonts.MeasureLine(recipe.label, size);
    if (measured.x > maxWidth) {
        size = std::max(6, static_cast<int>(size * maxWidth / measured.x));
        measured = fonts.MeasureLine(recipe.label, size);
    }
    // Text width need not scale exactly with size, so this steps down until the label fits. It
    // stops at 6, where a long label may still be too wide.
    while (size > 6 && measured.x > maxWidth)
        measured = fonts.MeasureLine(recipe.label, --size);
    auto drawn = fonts.RenderLine(recipe.label, size, Color::White());
    if (!drawn) return;
    const int x0 = (image.Width() - drawn->Width()) / 2;
    const int y0 = (image.Height() - drawn->Height()) / 2;
    // A one-pixel drop shadow in the opposite tone keeps the label legible on any fill.
    const Color shadow = Luminance(color) > 0.5f ? Color(0, 0, 0, 0.45f) : Color(1, 1, 1, 0.35f);
    // The shadow pass must come first so that the text covers it. The rendered line supplies only
    // its alpha, as coverage for each pass's own colour.
    for (int pass = 0; pass < 2; ++pass) {
        const int offset = pass == 0 ? 1 : 0;
        const Color& tint = pass == 0 ? shadow : color;
        for (int y = 0; y < drawn->Height(); ++y) {
            for (int x = 0; x < drawn->Width(); ++x) {
                float coverage = drawn->Pixel(x, y).a;
                if (coverage > 0) image.BlendPixel(x0 + x + offset, y0 + y + offset, tint, coverage);
            }
        }
    }
}

}  // namespace

std::optional<PlaceholderShape> ParsePlaceholderShape(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (lower == "rect") return PlaceholderShape::Rect;
    if (lower == "roundrect") return PlaceholderShape::RoundRect;
    if (lower == "circle") return PlaceholderShape::Circle;
    if (lower == "diamond") return PlaceholderShape::Diamond;
    if (lower == "triangle") return PlaceholderShape::Triangle;
    if (lower == "hexagon") return PlaceholderShape::Hexagon;
    if (lower == "star") return PlaceholderShape::Star;
    return std::nullopt;
}

float PlaceholderPainter::Distance(const PlaceholderRecipe& recipe, glm::vec2 p, glm::vec2 half) {
    switch (recipe.shape) {
        case PlaceholderShape::Rect:
            return BoxDistance(p, half);
        case PlaceholderShape::RoundRect: {
            // The box is shrunk by r and the distance reduced by r, which rounds the corners but
            // keeps the outer size. The clamp keeps the inner box from going negative: half (20,
            // 10) with radius 15 uses r = 10.
            float r = std::clamp(recipe.cornerRadius, 0.0f, std::min(half.x, half.y));
            return BoxDistance(p, half - glm::vec2(r)) - r;
        }
        case PlaceholderShape::Circle: {
            // Distance in the ellipse's own scale; exact for circles, close enough at the edge otherwise.
            float k = std::min(half.x, half.y);
            // Both halves must be above zero; Paint passes at least 0.5.
            return (glm::length(p / half) - 1.0f) * k;
        }
        case PlaceholderShape::Diamond:
            return PolygonDistance(p, {{0, half.y}, {half.x, 0}, {0, -half.y}, {-half.x, 0}});
        case PlaceholderShape::Triangle:
            return PolygonDistance(p, {{0, half.y}, {half.x, -half.y}, {-half.x, -half.y}});
        case PlaceholderShape::Hexagon:
            return PolygonDistance(p, RegularPolygon(half, 6, 0.0f));
        case PlaceholderShape::Star:
            return PolygonDistance(p, StarPolygon(half));
    }
    return BoxDistance(p, half);
}

Bitmap PlaceholderPainter::Paint(const PlaceholderRecipe& recipe, FontLibrary* fonts) {
    const int w = std::clamp(recipe.size.x, 1, 2048);
    const int h = std::clamp(recipe.size.y, 1, 2048);
    Bitmap image(w, h);
    // Half a pixel of margin so the anti-aliased edge stays inside the picture.
    const glm::vec2 half(std::max(0.5f, w * 0.5f - 0.5f), std::max(0.5f, h * 0.5f - 0.5f));
    const float outline = std::max(0.0f, recipe.outlineWidth);
    for (int y = 0; y < h; ++y) {
        const float t = h > 1 ? static_cast<float>(y) / (h - 1) : 0.0f;
        const Color fill = Shaded(recipe.fill, t, recipe.shade);
        for (int x = 0; x < w; ++x) {
            // Bitmap rows run top to bottom; shapes are built with y up.
            glm::vec2 p(x + 0.5f - w * 0.5f, h * 0.5f - (y + 0.5f));
            float d = Distance(recipe, p, half);
            // Coverage falls from 1 to 0 over one pixel across the edge: d = -0.5 gives 1, d = 0
            // gives 0.5 and d = 0.5 gives 0.
            float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage <= 0) continue;
            Color color = fill;
            if (outline > 0) {
                // The same ramp moved inwards by the outline width. With an outline of 3, d = -1
                // gives 0, all outline, d = -3 an even mix, and d = -4 gives 1, all fill.
                float inner = std::clamp(0.5f - (d + outline), 0.0f, 1.0f);
                color = Color::Lerp(recipe.outline, fill, inner);
            }
            image.SetPixel(x, y, color.WithAlpha(color.a * coverage));
        }
    }
    // Without fonts the shape is returned unlabelled.
    if (fonts) DrawLabel(image, recipe, *fonts);
    return image;
}

}  // namespace engine
