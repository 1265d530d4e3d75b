// BulletFactory: projectiles made from their templates.
#include "battle/traps/Bullet/BulletFactory.h"

#include "app/pools/PoolBindings.h"
#include "app/pools/PoolFactory.h"
#include "battle/traps/Bullet/Bullet.h"
#include "battle/world/BattleLayers.h"
#include "foundation/Util.h"

Bullet* BulletFactory::Create(const std::string& prefabName,
                              const Velmora::PoolingSystem::PoolParam& /*param*/) {
    Bullet* bullet = CreateComponent<Bullet>(prefabName);
    // Off the layers of units, tiles and the map, so that no blast, burst or tap finds a projectile.
    if (bullet != nullptr) Util::SetLayer(bullet->Owner(), BattleLayers::Bullet);
    return bullet;
}

bool BulletFactory::Register() {
    return PoolBindings::Bind<Bullet>(PoolFactory::BULLET, &BulletFactory::Create);
}
