// FrameScene: what one walk over the loaded scenes finds for a frame: the cameras in drawing order,
// the UI graphics with their canvas's sort key, placement, group values and clip, and the world
// renderers with theirs. Drawing and pointer hit tests both read it, so they agree on the order.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Rect.h"
#include "engine/render/SortKey.h"

namespace engine {

class Camera;
class Canvas;
class Graphic;
class Renderer;

struct CameraPass {
    Camera* camera = nullptr;
    int pass = 0;
    glm::mat4 worldToScreen{1.0f};
    IntRect clip;  // the camera's viewport in screen pixels
};

struct GraphicItem {
    const Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;  // the root canvas
    SortKey key;
    glm::mat4 localToScreen{1.0f};
    float alpha = 1.0f;
    bool blocksRaycasts = true;  // canvas groups, and whether the canvas takes hits at all
    bool interactable = true;
    bool clipped = false;
    IntRect clip;
    bool effects = false;  // the object has effect components
};

struct RendererItem {
    const Renderer* renderer = nullptr;
    SortKey key;  // pass filled in per camera
    uint32_t layerBit = 1;
};

struct FrameScene {
    std::vector<CameraPass> cameras;
    std::vector<GraphicItem> graphics;  // in drawing order
    std::vector<RendererItem> renderers;
    int overlayPass = 0;  // the pass of screen-overlay canvases, after every camera
};

}  // namespace engine
