// FrameComposer: turns a FrameScene into a sorted DrawList: each camera clears its viewport and
// draws the world renderers its culling mask takes, camera canvases draw in their camera's pass,
// overlay canvases draw last.
#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/FrameScene.h"

namespace engine {

class FrameComposer {
public:
    static void Compose(const FrameScene& scene, DrawList& list);
};

}  // namespace engine
