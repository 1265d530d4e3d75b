// Tweens of a line renderer's materials: the alpha of one material, found by its index at every
// step (a material removed meanwhile is left alone). The line renderer is the tween's target, so
// Tweens::Kill(&line) ends the tweens of all its materials, and they end quietly when it is destroyed.
#pragma once

#include <cstddef>

#include "engine/tween/Tween.h"

namespace engine {

class LineRenderer;

class MaterialTweens {
public:
    static Tween Alpha(LineRenderer& line, size_t materialIndex, float endValue, float duration);
};

}  // namespace engine
