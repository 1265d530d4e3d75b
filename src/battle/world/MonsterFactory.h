// MonsterFactory: the create function of the "Monster" pool, and the monster templates.
#pragma once

#include <string>

#include "app/GameFactory.h"
#include "app/TemplateRegistry.h"
#include "app/Velmora/PoolingSystem/PoolParam.h"

class Monster;

class MonsterFactory : public GameFactory {
public:
    // A new instance of the template with no parent, its root's monster initialised with the
    // parameter's text (the monster id the pool preloads it for). None when the template is not
    // registered or has no monster (logged, nothing left behind); a missing parameter is logged
    // and gives an empty id.
    static Monster* Create(const std::string& prefabName, const Velmora::PoolingSystem::PoolParam& param);
    // Binds the "Monster" pool key to the monster kind and this create function (start-up, once).
    static bool Register();
    // The monster templates under "Prefabs/Battle/Monster/": a walker, a flyer and a boss.
    static TemplateRegistry::List Templates();
};
