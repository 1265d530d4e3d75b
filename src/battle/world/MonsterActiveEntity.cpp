// MonsterActiveEntity: builds the monster's actives per life and answers the tries of the
// behaviour, the damage intake, the animation events and the dig point.
#include "battle/world/MonsterActiveEntity.h"

#include <vector>

#include "battle/world/Active/MonsterActiveBase.h"
#include "battle/world/Monster.h"
#include "data/tables/MonsterActive.h"
#include "engine/core/Component.h"

// Keeps a monster's actives in a map with one entry per trigger condition. Activate fills it from
// the design row and DeActivate destroys what it holds, so the set lasts for one life. Callers
// fire an active through DoActive or the stricter TryActive, both of which go through
// GetReadyActive, and Process steps the actives each frame.
void MonsterActiveEntity::Activate() {
    // This drops only the references; destroying the components is left to DeActivate, which has
    // to run between two lives.
    _actives.clear();
    Monster* owner = monster();
    const Tables::Monster::Data* row = owner != nullptr ? owner->tbl() : nullptr;
    if (row == nullptr) return;
    for (const std::string& activeId : row->actives) {
        const Tables::MonsterActive::Data* activeRow = Tables::MonsterActive::Get(activeId);
        // The first active of a condition wins: of two Die actives in the row, the second is never
        // created. An id without a row is skipped too.
        if (activeRow == nullptr || _actives.contains(activeRow->condition)) continue;
        MonsterActiveBase* active = MonsterActiveBase::CreateActive(owner, activeId);
        if (active == nullptr) continue;
        active->Activate();
        _actives.emplace(activeRow->condition, active);
    }
}

void MonsterActiveEntity::DeActivate() {
    // Two conditions may share one component (kinds other than Skill reuse theirs): once destroyed
    // its reference reads null and the second entry is skipped.
    std::vector<engine::Ref<MonsterActiveBase>> actives;
    // Moved to a list so that the map is already empty while the actives shut down: a lookup made
    // from Deactivate finds nothing.
    for (auto& entry : _actives) actives.push_back(entry.second);
    _actives.clear();
    for (auto& ref : actives) {
        if (MonsterActiveBase* active = ref.Get()) {
            active->Deactivate();
            engine::Component::Destroy(active);
        }
    }
}

void MonsterActiveEntity::Process() {
    for (auto& entry : _actives)
        if (MonsterActiveBase* active = entry.second.Get()) active->Process();
}

bool MonsterActiveEntity::HasActive(MonsterActiveCondition condition) const {
    // Tells that an active exists, even one that is not ready.
    return GetActive(condition) != nullptr;
}

MonsterActiveBase* MonsterActiveEntity::GetActive(MonsterActiveCondition condition) const {
    auto found = _actives.find(condition);
    // Null both for a condition without an entry and for an entry whose component has been
    // destroyed.
    return found != _actives.end() ? found->second.Get() : nullptr;
}

MonsterActiveBase* MonsterActiveEntity::GetReadyActive(MonsterActiveCondition condition) const {
    MonsterActiveBase* active = GetActive(condition);
    return active != nullptr && active->IsReady(monster()) ? active : nullptr;
}

bool MonsterActiveEntity::DoActive(MonsterActiveCondition condition, Unit* param) {
    MonsterActiveBase* active = GetReadyActive(condition);
    if (active == nullptr) return false;
    active->DoAction(monster(), param);
    return true;
}

bool MonsterActiveEntity::TryActive(MonsterActiveCondition condition, Unit* param) {
    // Stricter than DoActive: the active must also accept the condition itself. DoActive then asks
    // for readiness again before it acts.
    MonsterActiveBase* active = GetReadyActive(condition);
    if (active == nullptr || !active->IsConditionReady(condition)) return false;
    return DoActive(condition, param);
}
