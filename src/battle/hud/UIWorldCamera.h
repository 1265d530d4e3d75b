// UIWorldCamera: marks the camera that draws the world-space UI; the one camera is shared with
// whoever asks.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "ui/UIWorldCameraPort.h"

class UIWorldCamera : public engine::Component {
public:
    UIWorldCamera() = default;
    UIWorldCamera(const UIWorldCamera& other) : engine::Component(other) {}

    // The camera on the same object as the last UIWorldCamera created; null when none (or gone).
    static engine::Camera* cam() { return cam_.Get(); }

    void OnCreate() override;

private:
    static inline engine::Ref<engine::Camera> cam_;
};

// The answer the UI framework gets for its world-space UI camera.
class UIWorldCameraSource : public UIWorldCameraPort {
public:
    engine::Camera* cam() override { return UIWorldCamera::cam(); }
};
