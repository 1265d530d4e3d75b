// Orthographic cameras and their conversions.
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

// Enabled cameras. Components leave the list in OnDisable, which runs before they are freed.
std::vector<Ref<Camera>>& Registry() {
    // A function-local static is built on first use, so the list exists whenever the first camera
    // enables.
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}
// Grows with each enable, so a camera that is switched off and on again moves behind others of its
// depth.
uint64_t nextEnableOrder = 1;

}  // namespace

// The size must stay above 0 because PixelsPerUnit and WorldToViewportPoint divide by it. NaN
// fails the comparison and is refused too.
void Camera::SetOrthographicSize(float size) {
    if (size > 0) orthographicSize_ = size;
}

// Computed from the current screen at each call, so a resize needs no update here. A viewport of
// {0.5, 0, 0.5, 1} on a 1920 x 1080 screen gives {960, 0, 960, 1080}.
Rect Camera::PixelRect() const {
    const Screen& screen = Screen::Current();
    return {viewport_.x * screen.Width(), viewport_.y * screen.Height(), viewport_.width * screen.Width(),
            viewport_.height * screen.Height()};
}

float Camera::Aspect() const {
    Rect pixels = PixelRect();
    // A viewport without height counts as square, which avoids a division by zero.
    return pixels.height > 0 ? pixels.width / pixels.height : 1.0f;
}

float Camera::PixelsPerUnit() const {
    // A viewport 1080 pixels high with a size of 5 shows 10 units, so 108 pixels per unit.
    return PixelRect().height / (2.0f * orthographicSize_);
}

glm::mat4 Camera::WorldToScreenMatrix() const {
    const Rect pixels = PixelRect();
    const float ppu = PixelsPerUnit();
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(pixels.Center(), 0.0f));
    m = glm::scale(m, glm::vec3(ppu, ppu, 1.0f));
    // Read from right to left: world to camera space, then scaled to pixels, then moved so that
    // the camera's own position lands on the centre of its viewport. One scale serves both axes,
    // so shapes are not stretched.
    return m * Tf().WorldToLocal();
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
    glm::vec3 local = Tf().InverseTransformPoint(world);
    const float height = 2.0f * orthographicSize_;
    const float width = height * Aspect();
    // The camera's position maps to 0.5, 0.5. Depth is dropped: z comes out as 0, so converting
    // back gives a point on the camera's own plane.
    return {local.x / width + 0.5f, local.y / height + 0.5f, 0.0f};
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
    const float height = 2.0f * orthographicSize_;
    const float width = height * Aspect();
    // Here z is taken as an offset along the camera's local z axis, not as a world coordinate.
    glm::vec3 local((viewport.x - 0.5f) * width, (viewport.y - 0.5f) * height, viewport.z);
    return Tf().TransformPoint(local);
}

glm::vec3 Camera::ViewportToScreenPoint(glm::vec3 viewport) const {
    Rect pixels = PixelRect();
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

glm::vec3 Camera::ScreenToViewportPoint(glm::vec3 screen) const {
    Rect pixels = PixelRect();
    // An axis without extent yields 0 instead of dividing by zero.
    return {pixels.width > 0 ? (screen.x - pixels.x) / pixels.width : 0.0f,
            pixels.height > 0 ? (screen.y - pixels.y) / pixels.height : 0.0f, screen.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Camera* Camera::Main() {
    for (const Ref<Camera>& camera : Registry()) {
        Camera* c = camera.Get();
        // The list is in enable order, so among several tagged cameras the one enabled first wins.
        if (c && c->IsActiveAndEnabled() && c->Owner()->CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

std::vector<Camera*> Camera::All() {
    std::vector<Camera*> out;
    for (const Ref<Camera>& camera : Registry()) {
        Camera* c = camera.Get();
        if (c && c->IsActiveAndEnabled()) out.push_back(c);
    }
    // Enable numbers are unique, so cameras of equal depth have a definite order too.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        if (a->depth_ != b->depth_) return a->depth_ < b->depth_;
        return a->enableOrder_ < b->enableOrder_;
    });
    return out;
}

void Camera::OnEnable() {
    enableOrder_ = nextEnableOrder++;
    Registry().emplace_back(this);
}

void Camera::OnDisable() {
    auto& cameras = Registry();
    // Removes this camera's entry and, in the same pass, any refs that have become empty.
    std::erase_if(cameras,
                  [this](const Ref<Camera>& camera) { return camera.GetEvenIfDead() == this || !camera; });
}

}  // namespace engine
