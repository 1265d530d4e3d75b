// Raw images: UV rectangles, repeated across whole picture cells.
#include "engine/ui/RawImage.h"

#include <algorithm>
#include <cmath>

#include "engine/render/QuadGeometry.h"

namespace engine {
namespace {
// A UV rectangle spanning more cells than this is drawn over this many; nobody needs more repeats.
constexpr int kMaxCells = 64;
}  // namespace

// Populate divides by the width and height stored here, so a rectangle with either at 0 or below,
// or NaN, leaves the previous one in force.
void RawImage::SetUvRect(engine::Rect uv) {
    if (uv.width > 0 && uv.height > 0) uvRect_ = uv;
}

void RawImage::Populate(GraphicDrawContext& context) const {
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    const engine::Rect local = rt->GetRect();
    const Color color = FinalColor(context);
    if (local.width <= 0 || local.height <= 0 || color.a <= 0) return;
    DrawState state = context.state;
    // With no picture set, the whole rectangle is filled with the final colour.
    if (!texture_) {
        AddLocalQuad(context.list, state, context.localToScreen, local, {0, 0, 1, 1}, color);
        return;
    }
    state.texture = &texture_->Texture();
    state.variant = TextureVariant(TextureLook::Normal, context.hueDegrees);
    // The repeats are made from separate quads, each sampling inside this rectangle, so a sprite
    // that is only part of a larger texture does not bleed into its neighbours.
    const engine::Rect& src = texture_->TextureRect();
    const engine::Rect& uv = uvRect_;
    // Whole cells touched by the UV rectangle: x = -0.25 with width 1.5 ends at 1.25, which gives
    // i0 = -1 and i1 = 2, so cells -1, 0 and 1.
    const int i0 = static_cast<int>(std::floor(uv.x));
    const int j0 = static_cast<int>(std::floor(uv.y));
    const int i1 = std::min(i0 + kMaxCells, static_cast<int>(std::ceil(uv.XMax())));
    const int j1 = std::min(j0 + kMaxCells, static_cast<int>(std::ceil(uv.YMax())));
    for (int j = j0; j < j1; ++j) {
        for (int i = i0; i < i1; ++i) {
            // Cuts the cell to the UV rectangle. With x = 0.5 and width 1 on a 200 unit wide
            // rectangle, cell 0 puts the picture's right half on the left 100 units and cell 1
            // puts its left half on the rest.
            const float a0 = std::max(uv.x, static_cast<float>(i));
            const float a1 = std::min(uv.XMax(), static_cast<float>(i + 1));
            const float b0 = std::max(uv.y, static_cast<float>(j));
            const float b1 = std::min(uv.YMax(), static_cast<float>(j + 1));
            if (a1 <= a0 || b1 <= b0) continue;
            engine::Rect part{local.x + (a0 - uv.x) / uv.width * local.width,
                              local.y + (b0 - uv.y) / uv.height * local.height,
                              (a1 - a0) / uv.width * local.width, (b1 - b0) / uv.height * local.height};
            // UV y runs up, texture rows run down.
            engine::Rect source{src.x + (a0 - i) * src.width, src.y + (1.0f - (b1 - j)) * src.height,
                                (a1 - a0) * src.width, (b1 - b0) * src.height};
            AddLocalQuad(context.list, state, context.localToScreen, part, source, color);
        }
    }
}

}  // namespace engine
