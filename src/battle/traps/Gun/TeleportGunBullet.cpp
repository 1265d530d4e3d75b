// TeleportGunBullet: the hit on its own target and the teleport of common monsters.
#include "battle/traps/Gun/TeleportGunBullet.h"

#include <memory>

#include "battle/traps/Gun/GunFire.h"
#include "battle/world/Fsm/StateDatas.h"
#include "battle/world/GD/DamagableData.h"
#include "battle/world/Logic_Battle.h"
#include "battle/world/Monster.h"
#include "foundation/Rands.h"

// Settles the shot's impact: damage to the monster it was fired at, then a possible trip to the
// top of the map. The unit it touched is ignored, and only the stored target counts. isHitted
// keeps a second touch from dealing damage again, and the shot is recycled even when its target is
// gone.
void TeleportGunBullet::Hit(Unit* /*colUnit*/) {
    if (isHitted) return;
    Unit* target = data.target.Get();
    if (target != nullptr && target->IsActivating()) {
        if (auto* monster = dynamic_cast<Monster*>(target)) {
            Logic_Battle::In()->AffectDamage(
                monster, GD::DamagableData::New(data.damage, Owner(), GD::FxType::normal, GD::DmgType::normal,
                                                GD::RangeType::range, {}));
            TryTeleport(monster);
        }
        isHitted = true;
        BurstFx();
        HitSfx();
    }
    Recycle();
}

bool TeleportGunBullet::TryTeleport(Monster* monster) {
    // Checked again because the damage dealt just before may have ended the monster's activity.
    if (monster == nullptr || !monster->IsActivating()) return false;
    const Tables::Monster::Data* row = monster->tbl();
    // Rare monsters and bosses only take the damage.
    if (row == nullptr || row->grade > 1) return false;
    if (monster->HasTreasure()) return false;
    // Rolled last, so only a monster that can be sent away uses up a roll.
    if (!Rands::Percent(_transportRatio)) return false;

    auto transport = std::make_shared<Fsm::TransportData>();
    transport->targetPos = glm::vec3(Rands::Range(kTargetMinX, kTargetMaxX), kTargetY, 0.0f);
    transport->floor = -1;
    transport->disappearDelay = kDisappearDelay;
    transport->appearDelay = kAppearDelay;
    transport->completeFxId = teleportFxId;
    transport->isDropAirUnit = true;
    transport->isDisappear = true;
    monster->ChangeState(Fsm::State::Transport, transport, false);
    GunFire::PlayFx(teleportFxId, position());
    GunFire::PlaySfx(kTeleportSfx);
    return true;
}
