// Placeholder textures, painted on demand.
#include "engine/render/PlaceholderTextureSource.h"

#include <algorithm>

#include "engine/render/FontLibrary.h"
#include "engine/render/PlaceholderPainter.h"

namespace engine {

// Holds a recipe and paints it only when Load is called; Size() is known beforehand, each side
// held to 1 to 2048. size_ reads recipe_, so recipe_ must stay declared before it.
PlaceholderTextureSource::PlaceholderTextureSource(std::string name, PlaceholderRecipe recipe)
    : name_(std::move(name)),
      recipe_(std::move(recipe)),
      size_(std::clamp(recipe_.size.x, 1, 2048), std::clamp(recipe_.size.y, 1, 2048)) {}

std::optional<Bitmap> PlaceholderTextureSource::Load() const {
    return PlaceholderPainter::Paint(recipe_, FontLibrary::Current());
}

}  // namespace engine
