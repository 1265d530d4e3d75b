// Sprites and their construction from pictures and placeholder recipes.
#include "engine/render/Sprite.h"

#include <algorithm>

#include "engine/render/PlaceholderTextureSource.h"

namespace engine {

// Stores a named part of a shared texture, replacing a pixels-per-unit value that is not above 0
// with 100 because UnitSize divides by it. The two factories first wrap their picture or recipe in
// a texture source, then build a sprite that covers all of it with the pivot at the centre.
Sprite::Sprite(std::string name, std::shared_ptr<const TextureSource> texture, Rect rect, glm::vec2 pivot,
               SpriteBorder border, float pixelsPerUnit)
    : name_(std::move(name)),
      texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      border_(border),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f) {}

SpritePtr Sprite::FromBitmap(std::string name, Bitmap image, float pixelsPerUnit) {
    // The size is read before the image is moved into the source.
    Rect rect{0, 0, static_cast<float>(image.Width()), static_cast<float>(image.Height())};
    auto source = std::make_shared<BitmapTextureSource>(name, std::move(image));
    return std::make_shared<const Sprite>(std::move(name), std::move(source), rect, glm::vec2(0.5f),
                                          SpriteBorder{}, pixelsPerUnit);
}

SpritePtr Sprite::FromPlaceholder(std::string name, PlaceholderRecipe recipe, SpriteBorder border,
                                  float pixelsPerUnit) {
    // The source gets a copy of the name, which is still needed for the sprite below.
    auto source = std::make_shared<PlaceholderTextureSource>(name, std::move(recipe));
    // The recipe has been handed over by now, so the size is asked of the source.
    glm::ivec2 size = source->Size();
    Rect rect{0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
    return std::make_shared<const Sprite>(std::move(name), std::move(source), rect, glm::vec2(0.5f), border,
                                          pixelsPerUnit);
}

}  // namespace engine
