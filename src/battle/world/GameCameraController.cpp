// GameCameraController: the zoom tweens of the battle camera and its rig.
#include "battle/world/GameCameraController.h"

#include "engine/core/Object.h"
#include "engine/tween/TransformTweens.h"
#include "foundation/LogEx.h"

void GameCameraController::Init() {
    if (engine::Camera* battle = cam.Get()) {
        _originPos = battle->Owner()->Tf().Position();
        _originSize = battle->OrthographicSize();
    }
    if (engine::Camera* letterBox = letterBoxCam.Get()) _originLetterBoxOrtho = letterBox->OrthographicSize();
}

void GameCameraController::CleanTween() {
    // Completing runs the zoom-out's completion, so the letter-box camera is back at its origin
    // before a new zoom sets it.
    if (tweenOrtho.IsActive()) tweenOrtho.Kill(true);
    if (tweenMove.IsActive()) tweenMove.Kill(true);
    tweenOrtho = engine::Tween();
    tweenMove = engine::Tween();
}

engine::Tween GameCameraController::TweenOrtho(float size, float duration) {
    engine::Camera* battle = cam.Get();
    if (battle == nullptr) {
        LogEx::E(Log::Stage, "GameCameraController: no battle camera to zoom");
        return engine::Tween();
    }
    engine::Ref<engine::Camera> target(battle);
    return engine::Tween::Float([target] { return target ? target->OrthographicSize() : 0.0f; },
                                [target](float value) {
                                    if (engine::Camera* camera = target.Get())
                                        camera->SetOrthographicSize(value);
                                },
                                size, duration)
        .SetTarget(battle)
        .SetUpdate(true);
}

void GameCameraController::ZoomIn(float size, glm::vec3 pos, float duration) {
    CleanTween();
    if (engine::Camera* letterBox = letterBoxCam.Get()) letterBox->SetOrthographicSize(kZoomedLetterBoxOrtho);
    tweenOrtho = TweenOrtho(size, duration);
    pos.z = kRigDepth;
    tweenMove = engine::TransformTweens::Move(Owner()->Tf(), pos, duration).SetUpdate(true);
}

void GameCameraController::ZoomOut(float duration) {
    CleanTween();
    tweenOrtho = TweenOrtho(_originSize, duration);
    // The move is bound to the rig, which carries this component: the completion cannot outlive it.
    tweenMove =
        engine::TransformTweens::Move(Owner()->Tf(), _originPos, duration).SetUpdate(true).OnComplete([this] {
            if (engine::Camera* letterBox = letterBoxCam.Get())
                letterBox->SetOrthographicSize(_originLetterBoxOrtho);
        });
}
