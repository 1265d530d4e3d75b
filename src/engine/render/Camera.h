// Camera: an orthographic view of the world from its object's position. `orthographicSize` is half
// the visible height in world units; the viewport is a part of the screen in 0..1 units.
// Conversions: world <-> viewport (0..1 over the camera's viewport) <-> screen (pixels, y up).
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/Rect.h"

namespace engine {

class Camera : public Component {
public:
    float OrthographicSize() const { return orthographicSize_; }
    // Sizes of 0 or below are refused (kept).
    void SetOrthographicSize(float size);
    const Rect& Viewport() const { return viewport_; }
    void SetViewport(Rect viewport) { viewport_ = viewport; }
    const Color& Background() const { return background_; }
    void SetBackground(Color color) { background_ = color; }
    // Whether the camera clears its viewport to the background before drawing.
    bool ClearsBackground() const { return clear_; }
    void SetClearsBackground(bool clear) { clear_ = clear; }
    // Cameras draw in rising depth; equal depths in the order they were enabled.
    int Depth() const { return depth_; }
    void SetDepth(int depth) { depth_ = depth; }
    // Object layers (bit per layer) drawn, and picked by pointer events.
    uint32_t CullingMask() const { return cullingMask_; }
    void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }
    uint32_t EventMask() const { return eventMask_; }
    void SetEventMask(uint32_t mask) { eventMask_ = mask; }

    // The viewport in screen pixels.
    Rect PixelRect() const;
    float Aspect() const;
    // Screen pixels per world unit.
    float PixelsPerUnit() const;

    // The whole world-to-screen mapping as a matrix (what drawing uses).
    glm::mat4 WorldToScreenMatrix() const;

    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    glm::vec3 ScreenToViewportPoint(glm::vec3 screen) const;
    glm::vec3 ViewportToScreenPoint(glm::vec3 viewport) const;

    // The enabled camera on an object tagged "MainCamera", or null.
    static Camera* Main();
    // Every enabled camera, in drawing order.
    static std::vector<Camera*> All();

    void OnEnable() override;
    void OnDisable() override;

private:
    float orthographicSize_ = 5.0f;
    Rect viewport_{0, 0, 1, 1};
    Color background_{0.1f, 0.1f, 0.12f, 1.0f};
    bool clear_ = true;
    int depth_ = 0;
    uint32_t cullingMask_ = 0xffffffffu;
    uint32_t eventMask_ = 0xffffffffu;
    uint64_t enableOrder_ = 0;
};

}  // namespace engine
