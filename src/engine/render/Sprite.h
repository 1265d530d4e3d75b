// Sprite: a named rectangle of a texture with a pivot, nine-slice borders and a pixels-per-unit
// scale for world drawing. Sprites are shared, immutable values (std::shared_ptr<const Sprite>).
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Bitmap.h"
#include "engine/render/PlaceholderRecipe.h"
#include "engine/render/Rect.h"
#include "engine/render/TextureSource.h"

namespace engine {

// Nine-slice borders in pixels of the sprite.
struct SpriteBorder {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
    bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
    bool operator==(const SpriteBorder&) const = default;
};

class Sprite;
using SpritePtr = std::shared_ptr<const Sprite>;

class Sprite {
public:
    // `rect` is in texture pixels with y measured from the top row; the pivot is 0..1 from the
    // lower-left corner of the rectangle.
    Sprite(std::string name, std::shared_ptr<const TextureSource> texture, Rect rect,
           glm::vec2 pivot = {0.5f, 0.5f}, SpriteBorder border = {}, float pixelsPerUnit = 100.0f);

    // The whole of a picture made in code.
    static SpritePtr FromBitmap(std::string name, Bitmap image, float pixelsPerUnit = 100.0f);
    // Placeholder art from a recipe, painted when first drawn.
    static SpritePtr FromPlaceholder(std::string name, PlaceholderRecipe recipe, SpriteBorder border = {},
                                     float pixelsPerUnit = 100.0f);

    const std::string& Name() const { return name_; }
    const TextureSource& Texture() const { return *texture_; }
    const std::shared_ptr<const TextureSource>& TexturePtr() const { return texture_; }
    const Rect& TextureRect() const { return rect_; }
    glm::vec2 Pivot() const { return pivot_; }
    const SpriteBorder& Border() const { return border_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    // Size in pixels, and in world units (pixels / pixels per unit).
    glm::vec2 PixelSize() const { return {rect_.width, rect_.height}; }
    glm::vec2 UnitSize() const { return PixelSize() / pixelsPerUnit_; }

private:
    std::string name_;
    std::shared_ptr<const TextureSource> texture_;
    Rect rect_;
    glm::vec2 pivot_;
    SpriteBorder border_;
    float pixelsPerUnit_;
};

}  // namespace engine
