// Quad and nine-slice geometry.
#include "engine/render/QuadGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Cuts a rectangle into up to nine pieces and turns local rectangles into screen quads. NineSlice
// lays four grid lines per axis in both local and source space, then pairs the cells between them;
// only the local borders are scaled or shrunk. ScreenCorners maps a rectangle through a matrix,
// and AddLocalQuad puts the result on a draw list.
std::vector<SlicePiece> NineSlice(const Sprite& sprite, const Rect& local, float borderScale) {
    const SpriteBorder& b = sprite.Border();
    const Rect& src = sprite.TextureRect();
    float left = b.left * borderScale;
    float right = b.right * borderScale;
    float bottom = b.bottom * borderScale;
    float top = b.top * borderScale;
    // Borders that do not fit shrink together, the way a button squeezed narrower than its caps looks.
    if (left + right > std::fabs(local.width) && left + right > 0) {
        // Borders of 30 and 10 on a width of 20 give k = 0.5, so they become 15 and 5 and the
        // middle column vanishes.
        float k = std::fabs(local.width) / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > std::fabs(local.height) && bottom + top > 0) {
        float k = std::fabs(local.height) / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float lx[4] = {local.x, local.x + left, local.XMax() - right, local.XMax()};
    const float ly[4] = {local.y, local.y + bottom, local.YMax() - top, local.YMax()};
    const float sx[4] = {src.x, src.x + b.left, src.XMax() - b.right, src.XMax()};
    // Source rows run from the top: the local bottom row shows the source's bottom band.
    const float sy[4] = {src.YMax(), src.YMax() - b.bottom, src.y + b.top, src.y};
    std::vector<SlicePiece> pieces;
    pieces.reserve(9);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Rect l{lx[col], ly[row], lx[col + 1] - lx[col], ly[row + 1] - ly[row]};
            // sy falls as row grows, so the next entry is the upper edge and the height is taken
            // the other way round.
            Rect s{sx[col], sy[row + 1], sx[col + 1] - sx[col], sy[row] - sy[row + 1]};
            if (l.width <= 0 || l.height <= 0 || s.width <= 0 || s.height <= 0) continue;
            pieces.push_back({l, s});
        }
    }
    return pieces;
}

std::array<glm::vec2, 4> ScreenCorners(const glm::mat4& m, const Rect& r) {
    // The w of 1 lets the matrix's translation apply; there is no divide by w, so the matrix must
    // be affine.
    auto map = [&](float x, float y) { return glm::vec2(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    return {map(r.x, r.y), map(r.x, r.YMax()), map(r.XMax(), r.YMax()), map(r.XMax(), r.y)};
}

void AddLocalQuad(DrawList& list, const DrawState& state, const glm::mat4& localToScreen, const Rect& local,
                  const Rect& source, const Color& color) {
    list.AddQuad(state, ScreenCorners(localToScreen, local), source, color);
}

}  // namespace engine
