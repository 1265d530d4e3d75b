// UIFollowTarget: the world-to-UI placement of a HUD element.
#include "battle/hud/UIFollowTarget.h"

#include <cmath>

#include "battle/hud/UIWorldCamera.h"
#include "battle/world/StageMan.h"
#include "engine/core/Object.h"
#include "ui/UICanvas.h"

engine::Transform* UIFollowTarget::Target() const {
    engine::Object* target = target_.Get();
    return target != nullptr ? &target->Tf() : nullptr;
}

void UIFollowTarget::SetTarget(engine::Transform* target) {
    target_ = target != nullptr ? &target->Owner() : nullptr;
    if (target != nullptr) Follow();
}

void UIFollowTarget::SetCameras(engine::Camera* mainCam, engine::Camera* uiCam) {
    mainCam_ = mainCam;
    uiCam_ = uiCam;
}

void UIFollowTarget::OnEnable() {
    FindCameras();
}

void UIFollowTarget::OnLateUpdate() {
    Follow();
}

void UIFollowTarget::FindCameras() {
    if (!mainCam_) {
        StageMan* stageMan = StageMan::In();
        engine::Camera* game = stageMan != nullptr ? stageMan->mainCam.Get() : nullptr;
        mainCam_ = game != nullptr ? game : engine::Camera::Main();
    }
    if (!uiCam_) {
        if (UICanvas* canvas = UICanvas::Get(kUICanvasName)) uiCam_ = canvas->worldCamera();
        // A scene without the battle canvas (tools, tests) may still mark its world-UI camera.
        if (!uiCam_) uiCam_ = UIWorldCamera::cam();
    }
}

void UIFollowTarget::Follow() {
    engine::Transform* target = Target();
    engine::Camera* mainCam = mainCam_.Get();
    engine::Camera* uiCam = uiCam_.Get();
    if (target == nullptr || mainCam == nullptr || uiCam == nullptr) return;
    const glm::vec3 viewport = mainCam->WorldToViewportPoint(target->Position());
    Tf().SetPosition(uiCam->ViewportToWorldPoint(viewport));
    // Whole units keep the element's text and images crisp on the pixel grid.
    const glm::vec3 local = Tf().LocalPosition();
    Tf().SetLocalPosition(glm::vec3(std::round(local.x), std::round(local.y), 0.0f));
}
