// GraphicDrawContext: what a UI graphic draws with: the frame's draw list, its sort key and clip,
// the matrix from its rectangle's local space to screen pixels and what its canvas groups and
// effects add.
#pragma once

#include <glm/glm.hpp>

#include "engine/render/DrawList.h"

namespace engine {

struct GraphicDrawContext {
    DrawList& list;
    DrawState state;
    glm::mat4 localToScreen{1.0f};
    float alpha = 1.0f;  // canvas groups, multiplied
    int hueDegrees = 0;  // hue effect
    // Screen pixels per local unit, for text sizes and outline widths.
    float PixelScale() const { return glm::length(glm::vec2(localToScreen[1])); }
};

}  // namespace engine
