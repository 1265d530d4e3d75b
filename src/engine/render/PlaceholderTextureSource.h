// PlaceholderTextureSource: a texture painted from a placeholder recipe when first drawn.
#pragma once

#include <string>

#include "engine/render/PlaceholderRecipe.h"
#include "engine/render/TextureSource.h"

namespace engine {

class PlaceholderTextureSource final : public TextureSource {
public:
    PlaceholderTextureSource(std::string name, PlaceholderRecipe recipe);
    glm::ivec2 Size() const override { return size_; }
    // Painted with the current view's fonts for the label.
    std::optional<Bitmap> Load() const override;
    std::string Describe() const override { return "placeholder " + name_; }
    const PlaceholderRecipe& Recipe() const { return recipe_; }

private:
    std::string name_;
    PlaceholderRecipe recipe_;
    glm::ivec2 size_;
};

}  // namespace engine
