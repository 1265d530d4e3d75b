// UIWorldCamera: the shared world-UI camera.
#include "battle/hud/UIWorldCamera.h"

#include "engine/core/Object.h"

void UIWorldCamera::OnCreate() {
    cam_ = GetComponent<engine::Camera>();
}
