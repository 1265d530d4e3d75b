// AnimationObject: a pooled object driven by an animator (pool "AnimationObject"), which plays its
// animator state when activated. No scene's set-up makes its pool, so it is kept for the templates
// that carry it.
#pragma once

#include <string>

#include "app/Velmora/PoolingSystem/IPooler.h"
#include "engine/core/Ref.h"
#include "engine/render/animator/Animator.h"
#include "foundation/Actor.h"

class AnimationObject : public Actor, public Velmora::PoolingSystem::IPooler {
public:
    engine::Ref<engine::Object> holder;
    engine::Ref<engine::Animator> anim;
    std::string animName;  // the animator state to play

    // Plays animName on anim (nothing without an animator).
    void Activate();
    void DeActivate() {}
    // Back into the pool "AnimationObject".
    void Recycle() override;
};
