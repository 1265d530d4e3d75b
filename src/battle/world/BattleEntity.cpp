// BattleEntity: the monster's hit points, its buffs' lifecycle and the intake of hits.
#include "battle/world/BattleEntity.h"

#include <algorithm>
#include <stdexcept>

#include "battle/hud/HPBarController.h"
#include "battle/hud/HUDLogController.h"
#include "battle/world/AIEntity.h"
#include "battle/world/BuffContainer.h"
#include "battle/world/Fsm/FSM.h"
#include "battle/world/FxRenderer.h"
#include "battle/world/Logic_Battle.h"
#include "battle/world/Monster.h"
#include "battle/world/MonsterHudHolder.h"
#include "battle/world/RenderEntity.h"
#include "battle/world/StageMan.h"
#include "battle/world/UserSkillMan.h"
#include "data/rules/UserMan.h"
#include "data/tables/TrapEnums.h"
#include "engine/core/Object.h"
#include "foundation/LogEx.h"
#include "foundation/STAT.h"

namespace {

// Holds a monster's hit points and takes each hit from its raw damage to survival or death. Init
// binds the monster, Activate and DeActivate bracket one life of it, and Process ticks the buffs
// in between. The current hit points live in the stats block under STAT::Hp, which TakeDamage
// lowers, RecoverHp raises and ShowBar turns into a bar length. That block can be null, so the
// methods that read it check for it first.
FxRenderer* FxOf(const Monster* monster) {
    const engine::Object* object = monster != nullptr ? monster->Owner() : nullptr;
    return object != nullptr ? object->GetComponentInChildren<FxRenderer>(true) : nullptr;
}

// Bosses take more damage in the story stages once the player has researched it.
float BossBonus(const Monster& monster) {
    const Tables::Monster::Data* row = monster.tbl();
    if (row == nullptr || row->GetGradeToEnum() != MonsterGrade::boss) return 1.0f;
    const StageMan* stageMan = StageMan::In();
    if (stageMan == nullptr ||
        (stageMan->mode != StageMode::Tutorial && stageMan->mode != StageMode::Chapter))
        return 1.0f;
    const UserMan* user = UserMan::HasInstance() ? UserMan::In() : nullptr;
    const float research =
        user != nullptr && user->rStat != nullptr ? user->rStat->Get(STAT::R_BossDmgUp) : 0.0f;
    // Research is a percentage: a value of 20 gives a factor of 1.2, and no research leaves the
    // damage as it is.
    return research > 0.0f ? 1.0f + research * 0.01f : 1.0f;
}

}  // namespace

// The stats pointer is shared, not cloned: until the copy is given a block of its own, a change of
// hit points in one shows in the other.
BattleEntity::BattleEntity(const BattleEntity& other)
    : MonEntityBase(other),
      stats(other.stats),
      status(other.status),
      hpBar(other.hpBar),
      log(other.log),
      hudHolder(other.hudHolder),
      locate(other.locate),
      buffContainer(other.buffContainer) {}

void BattleEntity::Init(Monster* owner) {
    MonEntityBase::Init(owner);
    status = Status();
    if (BuffContainer* buffs = buffCon()) buffs->Init(owner);
}

void BattleEntity::Activate() {
    Monster* owner = monster();
    if (BuffContainer* buffs = buffCon()) buffs->Activate();
    if (UI::HPBarController* bar = hpBar.Get()) {
        bar->Activate();
    } else {
        LogEx::W(Log::Battle, "{0}: the monster has no HP bar set: its hit points are not shown",
                 owner != nullptr ? owner->id : std::string());
    }
    if (UI::HUDLogController* text = log.Get()) text->Activate(owner);
    locate = owner != nullptr ? owner->GetLocate() : LocateType::land;
    status.Reset();
}

void BattleEntity::DeActivate() {
    if (BuffContainer* buffs = buffCon()) buffs->DeActivate();
    if (UI::HPBarController* bar = hpBar.Get()) bar->DeActivate();
    if (UI::HUDLogController* text = log.Get()) text->DeActivate();
}

// Finishes only the buffs; the bar and the debug text are given back in DeActivate.
void BattleEntity::Fin() {
    if (BuffContainer* buffs = buffCon()) buffs->Fin();
}

void BattleEntity::Process() {
    if (BuffContainer* buffs = buffCon()) buffs->Process();
}

float BattleEntity::GetHpRatio() const {
    if (stats == nullptr) return 0.0f;
    const float maxHp = stats->stats.Get(STAT::MaxHp);
    // The ratio is not clamped, so it falls below 0 after a hit larger than the hit points left.
    // The test on maxHp avoids a division by zero.
    return maxHp > 0.0f ? stats->stats.Get(STAT::Hp) / maxHp : 0.0f;
}

float BattleEntity::GetCurHp() const {
    return stats != nullptr ? stats->stats.Get(STAT::Hp) : 0.0f;
}

void BattleEntity::RecoverHp(float fraction) {
    if (stats == nullptr) {
        LogEx::W(Log::Battle, "RecoverHp: the monster has no stats");
        return;
    }
    // Capped so that a heal never leaves more hit points than the maximum, which a recomputation
    // would otherwise keep for the rest of the monster's life.
    const float maxHp = (*stats)[STAT::MaxHp];
    float& hp = (*stats)[STAT::Hp];
    // With 80 of 100 hit points, a fraction of 0.5 would give 130 and is cut to 100. Hit points
    // already above the maximum, say 120 of 100, stay at 120 and are not pulled down by the heal.
    hp = std::min(hp + maxHp * fraction, std::max(hp, maxHp));
    // A block without a monster id skips the recomputation. If the recomputation throws
    // out_of_range, the error is logged and the healed hit points stay.
    if (!stats->MonsterId().empty()) {
        try {
            stats->ReCalc(false);
        } catch (const std::out_of_range& error) {
            LogEx::E(Log::Battle, "RecoverHp: {0}", error.what());
        }
    }
    ShowBar();
}

bool BattleEntity::TakeDamage(GD::DamagableData data) {
    Monster* owner = monster();
    // True tells the caller that the target is out of play, even though this hit changed nothing.
    // It also keeps a dead monster from running the death steps below a second time.
    if (owner == nullptr || !owner->IsActivating()) return true;
    if (stats == nullptr) {
        LogEx::E(Log::Battle, "{0}: a hit on a monster without stats is ignored", owner->id);
        return false;
    }

    float damage = data.damage * BossBonus(*owner);
    // For a user skill the damage is a percentage of MaxHp: 10 on a monster with 500 MaxHp takes
    // 50 at a balance of 1. The boss bonus is already in the damage, so a factor of 1.2 makes that
    // 60.
    if (data.dmgType == GD::DmgType::userSkill) {
        const Tables::Monster::Data* row = owner->tbl();
        const float balance =
            Logic_Battle::In()->GetUserSkillDmgBlanceWithMonsterGrade(row != nullptr ? row->grade : 0);
        damage = balance * (damage * 0.01f * (*stats)[STAT::MaxHp]);
    }
    (*stats)[STAT::Hp] -= damage;

    // An ice hit skips the hit animation but still shows its effect and updates the bar.
    if (data.fxType != GD::FxType::ice) {
        if (RenderEntity* drawing = owner->render.Get()) drawing->DoHitAnim();
    }
    if (FxRenderer* fx = FxOf(owner)) fx->ShowFx(data.fxType);
    ShowBar();

    // Exactly 0 hit points counts as dead. The perks and the low-HP active run only for a monster
    // that survived the hit.
    if ((*stats)[STAT::Hp] > 0.0f) {
        if (UserSkillMan* perks = UserSkillMan::In()) perks->DoReaper(owner);
        Logic_Battle::In()->TryMonsterActive(owner, MonsterActiveCondition::LowHp, nullptr);
        return false;
    }

    // From here the monster no longer activates: state requests and further hits are ignored.
    status.isLive = false;
    AIEntity* behaviour = owner->ai.Get();
    if (behaviour != nullptr && behaviour->fsm != nullptr) {
        behaviour->fsm->Transition(Fsm::State::Die, nullptr, true);
    } else {
        // A missing state machine costs only the Die state: the effect, OnDie and the stage's
        // notice below still run, so the stage learns of the death.
        LogEx::E(Log::AI, "Monster {0}: no state machine to die in", owner->id);
    }
    ShowDieFx(owner);
    owner->OnDie();
    if (StageMan* stageMan = StageMan::In()) stageMan->OnUnitDie(owner);
    return true;
}

void BattleEntity::ShowDieFx(Monster* target) {
    if (FxRenderer* fx = FxOf(target)) fx->ShowFx(GD::FxType::death);
}

void BattleEntity::ShowBar() const {
    // The clamp keeps the bar within its ends: -15 of 100 hit points after a killing hit is shown
    // as 0, not as -0.15.
    if (UI::HPBarController* bar = hpBar.Get()) bar->ShowHPBar(std::clamp(GetHpRatio(), 0.0f, 1.0f));
}
