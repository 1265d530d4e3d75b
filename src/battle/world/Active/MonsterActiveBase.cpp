// MonsterActiveBase: the shared rules of every active (usages, delays, condition tests) and the
// choice of the kind's component.
#include "battle/world/Active/MonsterActiveBase.h"

#include <cmath>
#include <optional>
#include <string>

#include "app/pools/PoolFactory.h"
#include "battle/world/Active/MonsterActiveBomb.h"
#include "battle/world/Active/MonsterActiveCrouch.h"
#include "battle/world/Active/MonsterActiveDig.h"
#include "battle/world/Active/MonsterActiveFire.h"
#include "battle/world/Active/MonsterActiveSkill.h"
#include "battle/world/Active/MonsterActiveSummon.h"
#include "battle/world/Active/MonsterActiveTeleport.h"
#include "battle/world/BattleEntity.h"
#include "battle/world/Monster.h"
#include "battle/world/StageBase.h"
#include "battle/world/StageHolder.h"
#include "battle/world/StageMan.h"
#include "foundation/ExtentionMethod.h"
#include "foundation/LogEx.h"
#include "foundation/Rands.h"

namespace {

// Gives the component of type T already on the monster's object, or adds one. A reused component
// still holds the fields of its earlier use, so CreateActive must run Init on it. Two rows of one
// such kind on the same monster share a single component, and the later Init replaces the earlier
// row's data.
template <class T>
MonsterActiveBase* Reused(Monster* monster) {
    return ExtentionMethod::GetSmartComponent<T>(*monster->Owner());
}

// A missing monster or battle entity counts as full health, so a low-health test with a threshold
// of up to 100 percent fails for it.
float HpRatio(const Monster* monster) {
    const BattleEntity* entity = monster != nullptr ? monster->battle.Get() : nullptr;
    return entity != nullptr ? entity->GetHpRatio() : 1.0f;
}

}  // namespace

MonsterActiveBase::Data MonsterActiveBase::Data::New(const std::string& activeId) {
    Data made;
    made.activeId = activeId;
    if (const Tables::MonsterActive::Data* row = Tables::MonsterActive::Get(activeId)) {
        made.tbl = *row;
        // The running count is kept apart from the row copy: DoAction lowers usableCount while
        // tbl.usageCount keeps the starting value. A row value of -1 carries over as unlimited.
        made.usableCount = row->usageCount;
    }
    return made;
}

// Entries after the second are ignored. {3} gives 3 each time, while {2, 5} gives a new draw at
// activation and after each use.
float MonsterActiveBase::Data::GetDelay() const {
    const std::vector<float>& delays = tbl.conditionDelays;
    if (delays.empty()) return 0.0f;
    if (delays.size() == 1) return delays[0];
    return Rands::Range(delays[0], delays[1]);
}

// The component comes back initialised but not activated: the first delay starts only when
// Activate is called on it.
MonsterActiveBase* MonsterActiveBase::CreateActive(Monster* monster, const std::string& activeId) {
    if (monster == nullptr || monster->Owner() == nullptr) return nullptr;
    const Tables::MonsterActive::Data* row = Tables::MonsterActive::Get(activeId);
    if (row == nullptr) return nullptr;
    MonsterActiveBase* made = nullptr;
    switch (row->kind) {
        case MonsterActiveKind::None: return nullptr;
        case MonsterActiveKind::Bomb: made = Reused<MonsterActiveBomb>(monster); break;
        case MonsterActiveKind::Summon: made = Reused<MonsterActiveSummon>(monster); break;
        case MonsterActiveKind::Fire: made = Reused<MonsterActiveFire>(monster); break;
        case MonsterActiveKind::Dig: made = Reused<MonsterActiveDig>(monster); break;
        case MonsterActiveKind::Teleport: made = Reused<MonsterActiveTeleport>(monster); break;
        case MonsterActiveKind::Skill: made = monster->Owner()->AddComponent<MonsterActiveSkill>(); break;
        case MonsterActiveKind::Crouch: made = Reused<MonsterActiveCrouch>(monster); break;
        default:
            LogEx::E(Log::Battle, "MonsterActive 생성 실패 알수없는 종류 {0}", static_cast<int32_t>(row->kind));
            return nullptr;
    }
    made->Init(monster, activeId);
    return made;
}

// Replaces the data and timer as a whole, so usages spent by an earlier use of a reused component
// do not carry over.
void MonsterActiveBase::Init(Monster* monster, const std::string& activeId) {
    _monster = monster;
    data = Data::New(activeId);
    activeTimer = MonsterActiveTimer();
}

// The cast holds because Init, which takes a Monster, is the one place that sets _monster. The
// result can be null, so callers test it.
Monster* MonsterActiveBase::owner() const {
    return static_cast<Monster*>(_monster.Get());
}

void MonsterActiveBase::Activate() {
    activeTimer.Activate(data.GetDelay());
}

// Covers usages and cool-down only; the row's condition is tested separately by IsConditionReady.
bool MonsterActiveBase::IsReady(Monster* /*monster*/) const {
    return data.IsUsable() && activeTimer.IsReady();
}

// Call only after IsReady: nothing is checked here, and lowering a count of 0 would give -1, which
// reads as unlimited. The usage and the new delay are booked before OnDoAction, so they are spent
// even when the action returns early.
void MonsterActiveBase::DoAction(Monster* monster, Unit* param) {
    if (data.usableCount != -1) --data.usableCount;
    activeTimer.SetTimer(data.GetDelay());
    OnDoAction(monster, param);
}

bool MonsterActiveBase::IsConditionReady(MonsterActiveCondition condition) const {
    switch (condition) {
        case MonsterActiveCondition::None:
        case MonsterActiveCondition::Die:
        case MonsterActiveCondition::Fire:
        case MonsterActiveCondition::Wall:
        case MonsterActiveCondition::Trigger:
        case MonsterActiveCondition::Attackable:
        case MonsterActiveCondition::Timer: return true;
        // condiValue is in percent: 30 becomes 0.3, and a monster at exactly 30 percent does not
        // pass because the comparison is strict.
        case MonsterActiveCondition::LowHp: return HpRatio(owner()) < data.tbl.condiValue * 0.01f;
        case MonsterActiveCondition::NearHpLow: return HasNearHpLowUnit();
        case MonsterActiveCondition::AroundUnit: return HasAroundUnit();
        default: return false;
    }
}

namespace {

// The activating monsters of the stage within the monster's attack range (straight-line distance,
// units), the monster itself included.
template <class Visit>
void ForEachNear(const Monster* self, Visit visit) {
    // Without a monster, its table row or a stage nobody is visited, so callers see an empty
    // neighbourhood rather than an error.
    if (self == nullptr) return;
    const Tables::Monster::Data* row = self->tbl();
    StageMan* stageMan = StageMan::In();
    StageBase* stage = stageMan != nullptr ? stageMan->stage.Get() : nullptr;
    if (row == nullptr || stage == nullptr) return;
    const glm::vec3 centre = self->position();
    for (const engine::Ref<Monster>& ref : stage->cUnit.monsters) {
        const Monster* other = ref.Get();
        if (other == nullptr || !other->IsActivating()) continue;
        // The range comes from the monster's own table row, not the active's, and a neighbour
        // exactly at that distance still counts.
        if (glm::distance(other->position(), centre) <= row->atkRng) visit(other);
    }
}

}  // namespace

// The monster is its own neighbour while activating, so its own low health is enough even when it
// stands alone.
bool MonsterActiveBase::HasNearHpLowUnit() const {
    bool found = false;
    const float below = data.tbl.condiValue * 0.01f;
    ForEachNear(owner(), [&](const Monster* other) {
        if (HpRatio(other) < below) found = true;
    });
    return found;
}

bool MonsterActiveBase::HasAroundUnit() const {
    int32_t count = 0;
    ForEachNear(owner(), [&](const Monster* /*other*/) { ++count; });
    // The monster counts itself while activating, so a condiValue of 3 needs two others in range.
    // Fractions are cut off, 3.9 acting as 3, and a value below 1 holds even with nobody near.
    return count >= static_cast<int32_t>(std::trunc(data.tbl.condiValue));
}

// For example, an attack of 200 with skill_opt_int 150 gives 200 * 150 * 0.01 = 300. A null
// monster gives 0.
float MonsterActiveBase::SkillDamage(const Monster* monster) const {
    return monster != nullptr ? monster->GetDamage() * static_cast<float>(data.tbl.skill_opt_int) * 0.01f : 0.0f;
}

Skill* MonsterActiveBase::SpawnSkill(const Skill::Data& record, glm::vec3 position) const {
    std::string error;
    const std::optional<std::string> skillTemplate = data.tbl.TryGetSkillPrefab(&error);
    if (!skillTemplate) {
        LogEx::E(Log::Battle, "MonsterActive {0}: no skill to spawn: {1}", data.activeId, error);
        return nullptr;
    }
    StageMan* stageMan = StageMan::In();
    StageHolder* holders = stageMan != nullptr ? stageMan->holders.Get() : nullptr;
    engine::Object* parent = holders != nullptr ? holders->skillHoler.Get() : nullptr;
    Skill* skill = PoolFactory::GenerateSkill<Skill>(*skillTemplate, parent);
    if (skill == nullptr) return nullptr;
    // The record goes in before Activate places the skill, so the skill starts with its values
    // set. Callers must still expect null from the exits above.
    skill->Init(record);
    skill->Activate(position);
    return skill;
}
