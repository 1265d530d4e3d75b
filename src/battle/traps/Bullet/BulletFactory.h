// BulletFactory: the create function of the projectile pool ("Bullet").
#pragma once

#include <string>

#include "app/GameFactory.h"
#include "app/Velmora/PoolingSystem/PoolParam.h"

class Bullet;

class BulletFactory : public GameFactory {
public:
    // A new instance of the template with no parent, and its root's Bullet (of any kind; none when
    // it has none, the instance then destroyed). The parameter is not used.
    static Bullet* Create(const std::string& prefabName, const Velmora::PoolingSystem::PoolParam& param);
    // Binds the "Bullet" pool key to the Bullet kind and this create function (start-up, once).
    // Takes from that pool are of kind Bullet: PoolFactory::GenerateBullet<>() (a kind is reached
    // from it with dynamic_cast).
    static bool Register();
};
