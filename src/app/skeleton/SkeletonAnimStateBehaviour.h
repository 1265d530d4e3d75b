// SkeletonAnimStateBehaviour: starts a looping skeleton animation whenever its animator enters a
// given state; sits on the animator's object, next to the world skeleton it plays.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/animator/Animator.h"

class SkeletonAnimStateBehaviour : public engine::Component {
public:
    std::string stateName;      // the animator state that starts it
    std::string animationName;  // the skeleton animation played on track 0, looping
    float speed = 1.0f;         // that track entry's own time scale

    void OnCreate() override;
    void OnDestroy() override;
    // What entering the state does (called by the animator).
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateData& state);

private:
    engine::Ref<engine::Animator> _animator;
};
