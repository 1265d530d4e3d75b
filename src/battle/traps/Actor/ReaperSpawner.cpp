// ReaperSpawner: the once-per-life judgement of low monsters and the sending of a reaper.
#include "battle/traps/Actor/ReaperSpawner.h"

#include <algorithm>
#include <cmath>

#include "app/pools/PoolFactory.h"
#include "battle/traps/Actor/Reaper.h"
#include "battle/traps/TargetChecker.h"
#include "battle/traps/TrapKit.h"
#include "battle/world/BattleEntity.h"
#include "battle/world/Monster.h"
#include "battle/world/StageHolder.h"
#include "data/tables/Constant.h"
#include "data/tables/UserSkill.h"
#include "engine/core/Object.h"
#include "foundation/DevelopeCommon/Broadcaster.h"
#include "foundation/LogEx.h"
#include "foundation/Rands.h"

namespace {

using DieBus = DevelopeCommon::Broadcaster<Monster*>;

glm::vec3 PointOf(const Unit& unit, const engine::Transform* anchor) {
    return anchor != nullptr ? anchor->Position() : unit.position();
}

// The chance as whole percent; NaN and values out of range (never authored) stay in 0..100.
int32_t WholePercent(float ratio) {
    if (std::isnan(ratio)) return 0;
    return static_cast<int32_t>(std::trunc(std::clamp(ratio, -1.0f, 101.0f)));
}

// Two handles of the same stat block (also once it is gone).
bool SameLife(const std::weak_ptr<MonsterStat>& life, const std::shared_ptr<MonsterStat>& stats) {
    return !life.owner_before(stats) && !stats.owner_before(life);
}

}  // namespace

bool ReaperSpawner::IsActivating() const {
    const engine::Object* object = Owner();
    return object != nullptr && object->ActiveInHierarchy() && IsActiveAndEnabled();
}

void ReaperSpawner::Init(const std::string& unitId) {
    _skillId = unitId;
}

void ReaperSpawner::Fin() {
    DeActivate();
    Unit::Fin();
}

void ReaperSpawner::Activate() {
    _checkedMonsters.clear();
    DeActivate();  // never listened to twice
    DieBus::EnableListener(Constant::Event::MonsterDie, {this, &ReaperSpawner::OnMonsterDie});
    _listening = true;
}

void ReaperSpawner::DeActivate() {
    if (!_listening) return;
    DieBus::DisableListener(Constant::Event::MonsterDie, {this, &ReaperSpawner::OnMonsterDie});
    _listening = false;
}

void ReaperSpawner::Set(float conHp, float ratio) {
    _conHp = conHp;
    _ratio = ratio;
}

void ReaperSpawner::OnMonsterDie(Monster* monster) {
    std::erase_if(_checkedMonsters, [monster](const Checked& entry) { return entry.monster.Get() == monster; });
}

bool ReaperSpawner::IsChecked(const Monster* monster) {
    bool found = false;
    // Monsters that left without dying (a treasure carried off, a stage clean-up) are never
    // announced; their entries go once their object is gone or has begun another life.
    std::erase_if(_checkedMonsters, [monster, &found](const Checked& entry) {
        const Monster* listed = entry.monster.Get();
        if (listed == nullptr) return true;
        const BattleEntity* battle = listed->battle.Get();
        if (battle == nullptr || !SameLife(entry.life, battle->stats)) return true;
        if (listed == monster) found = true;
        return false;
    });
    return found;
}

void ReaperSpawner::Reap(Monster* monster) {
    if (monster == nullptr) return;
    const Tables::UserSkill::Data* row = Tables::UserSkill::Get(_skillId);  // logs a missing row
    if (row == nullptr) return;
    TargetChecker* checker = filter.Get();
    if (checker == nullptr) {
        LogEx::E(Log::Battle, "ReaperSpawner {0}: the template has no target filter", _skillId);
        return;
    }
    checker->condiData = {row->targetableLocate, row->targetableGrade, row->targetableWeightLimit};
    if (!checker->FilteringCondition(monster) || IsChecked(monster)) return;

    BattleEntity* battle = monster->battle.Get();
    if (battle == nullptr || battle->stats == nullptr) return;
    // Still too healthy: judged again at its next hit.
    if (battle->GetHpRatio() > _conHp * 0.01f) return;

    _checkedMonsters.push_back({monster, battle->stats});
    if (Rands::Range(1, 100) > WholePercent(_ratio)) return;

    auto* reaper = dynamic_cast<Reaper*>(
        PoolFactory::GenerateSkill<>(kReaperTemplate, TrapKit::Holder(&StageHolder::skillHoler)));
    if (reaper == nullptr) {
        LogEx::E(Log::Battle, "ReaperSpawner {0}: the \"Skill\" pool has no {1}", _skillId, kReaperTemplate);
        return;
    }
    const glm::vec3 bodyPos = PointOf(*monster, monster->body());
    reaper->Activate(PointOf(*monster, monster->headUp()));
    reaper->Reap(monster);
    TrapKit::PlayFx(kHitFx, bodyPos);
}
