// Hue turns.
#include "engine/ui/HueEffect.h"

#include <cmath>

namespace engine {

void HueEffect::Modify(const Graphic&, GraphicDrawContext& context) const {
    // Whole degrees: each one is a cached variant of the picture.
    context.hueDegrees += static_cast<int>(std::lround(hue_));
}

}  // namespace engine
