// PoolObjectFactory: the create function of the pools whose instances need nothing after they are
// made (drops, tokens, keys, guides, triggers, flying icons, battle pops).
#pragma once

#include <string>

#include "app/GameFactory.h"
#include "app/Velmora/PoolingSystem/PoolParam.h"

class PoolObjectFactory : public GameFactory {
public:
    // A new instance of the template with no parent, and its root's T (none when it has none).
    // The parameter is not used.
    template <class T>
    static T* Create(const std::string& prefabName, const Velmora::PoolingSystem::PoolParam& /*param*/) {
        return CreateComponent<T>(prefabName);
    }
};
