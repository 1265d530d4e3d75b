// DebugLines: lines a developer helper asks to see for one frame (curves, paths), drawn over each
// camera's world in screen-thin strokes. Lines added in one frame show in that frame's drawing only;
// a headless run keeps no more than one frame's worth.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Color.h"

namespace engine {

class Runtime;

class DebugLines {
public:
    struct Segment {
        glm::vec3 from;
        glm::vec3 to;  // world units
        Color color;
    };
    // Screen pixels across a stroke.
    static constexpr float kWidth = 2.0f;

    explicit DebugLines(Runtime&) {}

    // Adds a line in world units to the current frame's set; nothing without a runtime.
    static void Add(glm::vec3 from, glm::vec3 to, Color color);
    // The current frame's lines (empty when none were added this frame or there is no runtime).
    static const std::vector<Segment>& Current();

private:
    std::vector<Segment> segments_;
    int64_t frame_ = -1;
};

}  // namespace engine
