// Helpers that turn rectangles in an object's local space into screen quads: plain quads, nine-slice
// pieces and mapping through a local-to-screen matrix.
#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/Rect.h"
#include "engine/render/Sprite.h"

namespace engine {

// A local rectangle (y up) and the texture rectangle (y from the top row) it shows.
struct SlicePiece {
    Rect local;
    Rect source;
};

// The nine pieces of a sliced sprite filling `local`; `borderScale` turns sprite pixels into local
// units. Borders wider than the rectangle shrink in proportion; empty pieces are left out.
std::vector<SlicePiece> NineSlice(const Sprite& sprite, const Rect& local, float borderScale);

// The screen corners (bottom-left, top-left, top-right, bottom-right) of a local rectangle.
std::array<glm::vec2, 4> ScreenCorners(const glm::mat4& localToScreen, const Rect& local);

// Adds a local rectangle as a quad showing `source`.
void AddLocalQuad(DrawList& list, const DrawState& state, const glm::mat4& localToScreen, const Rect& local,
                  const Rect& source, const Color& color);

}  // namespace engine
