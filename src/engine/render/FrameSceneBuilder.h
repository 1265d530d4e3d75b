// FrameSceneBuilder: walks the active objects of every loaded scene in hierarchy order and fills a
// FrameScene. Root canvases are placed for the current screen on the way, and rectangle
// transforms brought up to date from the top down.
#pragma once

#include "engine/render/FrameScene.h"

namespace engine {

class FrameSceneBuilder {
public:
    static FrameScene Build();
};

}  // namespace engine
