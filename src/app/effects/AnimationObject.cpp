// The animator-driven pooled object.
#include "app/effects/AnimationObject.h"

#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolFactory.h"

// Starts the configured animator state on activation and hands the object back to its pool when
// Recycle is called.
void AnimationObject::Activate() {
    if (engine::Animator* animator = anim.Get()) animator->Play(animName);
}

void AnimationObject::Recycle() {
    Velmora::PoolingSystem::PoolMan::In()->Put<AnimationObject>(PoolFactory::ANIM_OBJ, this);
}
