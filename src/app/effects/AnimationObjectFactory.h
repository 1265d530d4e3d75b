// AnimationObjectFactory: the create function of the "AnimationObject" pool.
#pragma once

#include <string>

#include "app/GameFactory.h"
#include "app/Velmora/PoolingSystem/PoolParam.h"
#include "app/effects/AnimationObject.h"

class AnimationObjectFactory : public GameFactory {
public:
    // A new instance of the template and its root's AnimationObject (none, logged, without one).
    static AnimationObject* Create(const std::string& prefabName,
                                   const Velmora::PoolingSystem::PoolParam& /*param*/) {
        return CreateComponent<AnimationObject>(prefabName);
    }
};
