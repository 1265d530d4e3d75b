// BulletFactory: projectiles made from their templates.
#include "battle/traps/Bullet/BulletFactory.h"

#include "app/pools/PoolBindings.h"
#include "app/pools/PoolFactory.h"
#include "battle/traps/Bullet/Bullet.h"

Bullet* BulletFactory::Create(const std::string& prefabName, const Velmora::PoolingSystem::PoolParam& /*param*/) {
    return CreateComponent<Bullet>(prefabName);
}

bool BulletFactory::Register() {
    return PoolBindings::Bind<Bullet>(PoolFactory::BULLET, &BulletFactory::Create);
}
