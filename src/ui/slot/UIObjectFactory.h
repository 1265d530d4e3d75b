// UIObjectFactory: makes a screen template's instance by name; kept beside the slot factory.
#pragma once

#include <string>

#include "app/GameFactory.h"
#include "app/Velmora/PoolingSystem/PoolParam.h"

class UIObjectFactory : public GameFactory {
public:
    // A new instance of the template with no parent; none when it is not registered (logged).
    static engine::Object* Create(const std::string& prefabName,
                                  const Velmora::PoolingSystem::PoolParam& /*param*/) {
        return GameFactory::Create(prefabName, nullptr);
    }
};
