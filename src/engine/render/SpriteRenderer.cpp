// Sprite drawing in the world.
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"
#include "engine/render/QuadGeometry.h"

namespace engine {

// Works out a sprite's local rectangle from its size and pivot, carries it to the screen and adds
// it to the draw list as one quad or nine-slice pieces. A draw size set by the caller wins over
// the sprite's own; with neither, the size is zero and Submit draws nothing.
glm::vec2 SpriteRenderer::Size() const {
    if (size_) return *size_;
    return sprite_ ? sprite_->UnitSize() : glm::vec2(0.0f);
}

Rect SpriteRenderer::LocalRect() const {
    glm::vec2 size = Size();
    glm::vec2 pivot = sprite_ ? sprite_->Pivot() : glm::vec2(0.5f);
    // Puts the pivot at the origin: size 2 x 4 with pivot (0.5, 0) spans x -1 to 1 and y 0 to 4.
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void SpriteRenderer::Submit(WorldDrawContext& context) const {
    if (!sprite_ || color_.a <= 0.0f) return;
    Rect local = LocalRect();
    if (local.width <= 0 || local.height <= 0) return;
    // Mirroring turns the picture about the pivot, like a negative scale would.
    glm::mat4 mirror =
        glm::scale(glm::mat4(1.0f), glm::vec3(flipX_ ? -1.0f : 1.0f, flipY_ ? -1.0f : 1.0f, 1.0f));
    // Applied right to left: mirrored in local space, then placed by the object, then taken to the
    // screen.
    glm::mat4 toScreen = context.worldToScreen * Tf().LocalToWorld() * mirror;

    // Nothing to do for a sprite entirely outside the camera's area.
    auto corners = ScreenCorners(toScreen, local);
    // Tests the box around the four corners, so a rotated sprite is kept whenever its box touches
    // the clip area.
    if (context.state.clipped) {
        float x0 = std::min({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
        float x1 = std::max({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
        float y0 = std::min({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
        float y1 = std::max({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
        const IntRect& c = context.state.clip;
        if (x1 < c.x || y1 < c.y || x0 > c.x + c.width || y0 > c.y + c.height) return;
    }

    DrawState state = context.state;
    state.texture = &sprite_->Texture();
    auto draw = [&](const DrawState& s, const Color& color) {
        if (drawMode_ == SpriteDrawMode::Sliced && sprite_->Border().Any()) {
            // The scale turns border pixels into local units: at 100 pixels per unit, a 20 pixel
            // border is 0.2 wide.
            for (const SlicePiece& piece : NineSlice(*sprite_, local, 1.0f / sprite_->PixelsPerUnit())) {
                AddLocalQuad(context.list, s, toScreen, piece.local, piece.source, color);
            }
        } else {
            context.list.AddQuad(s, corners, sprite_->TextureRect(), color);
        }
    };
    draw(state, color_);
    // Added after the sprite, with the same geometry, so that the silhouette lies over it.
    if (flashPhase_ > 0.0f) {
        DrawState flash = state;
        flash.variant = TextureVariant(TextureLook::Silhouette);
        // The sprite's alpha counts too, so the flash fades with it: flash alpha 1, phase 0.5 and
        // sprite alpha 0.8 give 0.4.
        draw(flash, flashColor_.WithAlpha(flashColor_.a * std::clamp(flashPhase_, 0.0f, 1.0f) * color_.a));
    }
}

}  // namespace engine
