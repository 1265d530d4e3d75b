// UIFollowTarget: keeps a HUD element over a world transform: each frame the target's viewport
// point in the game camera becomes a point of the UI camera's world, rounded to whole units.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

class UIFollowTarget : public engine::Component {
public:
    // The canvas whose camera the HUD lives in.
    static constexpr const char* kUICanvasName = "UIGame";

    UIFollowTarget() = default;
    UIFollowTarget(const UIFollowTarget& other)
        : engine::Component(other), target_(other.target_), mainCam_(other.mainCam_), uiCam_(other.uiCam_) {}

    engine::Transform* cTrf() const { return &Tf(); }
    // The followed world transform; null stops following.
    engine::Transform* Target() const;
    void SetTarget(engine::Transform* target);
    // Set by tests and by scenes that carry their own cameras; otherwise found when enabled.
    void SetCameras(engine::Camera* mainCam, engine::Camera* uiCam);
    engine::Camera* mainCam() const { return mainCam_.Get(); }
    engine::Camera* uiCam() const { return uiCam_.Get(); }

    // Finds the game camera (the stage's, else the main camera) and the "UIGame" canvas's camera
    // (else the marked world-UI camera) when not yet set.
    void OnEnable() override;
    void OnLateUpdate() override;
    // Places the element at the target now; nothing without the target or either camera.
    void Follow();

private:
    void FindCameras();

    engine::Ref<engine::Object> target_;
    engine::Ref<engine::Camera> mainCam_;
    engine::Ref<engine::Camera> uiCam_;
};
