// TargetChecker: the filter, the list kept by the zone's trigger, and the target choices.
#include "battle/traps/TargetChecker.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "battle/world/BattleEntity.h"
#include "battle/world/Monster.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "foundation/Rands.h"

namespace {

// Monsters this far apart in x or farther are never the nearest (world units).
constexpr float kNearestLimit = 999.0f;

int32_t Flags(MonsterGrade grade) { return static_cast<int32_t>(grade); }

// The weight stat cut to an integer; 0 for a monster without stats.
int32_t WeightOf(const Monster& monster) {
    const BattleEntity* battle = monster.battle.Get();
    if (battle == nullptr || battle->stats == nullptr) return 0;
    return static_cast<int32_t>(std::trunc(battle->stats->stats.Get(STAT::Weight)));
}

// The monster a sensed collider belongs to: on the collider's own object, tagged "Monster".
Monster* MonsterOf(engine::Collider& other) {
    engine::Object* object = other.Owner();
    if (object == nullptr || !object->CompareTag(TargetChecker::MonsterTag)) return nullptr;
    return object->GetComponent<Monster>();
}

glm::vec2 Flat(const Monster& monster) {
    const glm::vec3 position = monster.position();
    return {position.x, position.y};
}

}  // namespace

TargetChecker::TargetChecker(const TargetChecker& other)
    : engine::Component(other), engine::TriggerListener(other), condiData(other.condiData) {}

void TargetChecker::Bind(LocateType locateType, MonsterGrade grade, int32_t possibleWeight) {
    condiData.locate = locateType;
    condiData.grade = grade;
    condiData.weight = possibleWeight;
    // Entries of the trap's previous life would be hit from wherever those monsters are now.
    targets.clear();
    affectableLits.clear();
}

void TargetChecker::Activate(Callback enter, Callback exit) {
    onEnter = std::move(enter);
    onExit = std::move(exit);
}

void TargetChecker::DeActivate() {
    onEnter = nullptr;
    onExit = nullptr;
}

bool TargetChecker::FilteringCondition(const Monster* monster) const {
    if (monster == nullptr) return false;
    if (!SharesBit(monster->GetLocate(), condiData.locate)) return false;
    const Tables::Monster::Data* row = monster->tbl();
    const MonsterGrade grade = row != nullptr ? row->GetGradeToEnum() : MonsterGrade::None;
    if ((Flags(grade) & Flags(condiData.grade)) == 0) return false;
    return condiData.weight >= WeightOf(*monster);
}

Monster* TargetChecker::GetNearest(glm::vec2 pos) const {
    Monster* nearest = nullptr;
    float best = kNearestLimit;
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        Monster* monster = it->Get();
        if (monster == nullptr || !monster->IsActivating()) continue;
        const float distance = std::abs(monster->position().x - pos.x);
        if (distance < best) {
            best = distance;
            nearest = monster;
        }
    }
    return nearest;
}

Monster* TargetChecker::GetRandom() const {
    if (targets.empty()) return nullptr;
    const int32_t count = static_cast<int32_t>(targets.size());
    const int32_t index = std::clamp(Rands::RangeEx(0, count), 0, count - 1);
    return targets[static_cast<size_t>(index)].Get();
}

std::vector<Monster*> TargetChecker::SortByDistance(glm::vec2 pos) const {
    std::vector<std::pair<float, Monster*>> keyed;
    keyed.reserve(targets.size());
    for (const engine::Ref<Monster>& target : targets) {
        Monster* monster = target.Get();
        if (monster == nullptr) continue;
        const glm::vec2 d = Flat(*monster) - pos;
        keyed.emplace_back(d.x * d.x + d.y * d.y, monster);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Monster*> sorted;
    sorted.reserve(keyed.size());
    for (const auto& [distance, monster] : keyed) sorted.push_back(monster);
    return sorted;
}

bool TargetChecker::HasTargetOnRightDirection(glm::vec2 pos, bool isFacingRight) const {
    for (const engine::Ref<Monster>& target : targets) {
        const Monster* monster = target.Get();
        if (monster == nullptr) continue;
        const float x = monster->position().x;
        if (isFacingRight ? x > pos.x : x <= pos.x) return true;
    }
    return false;
}

void TargetChecker::ForEachToCopyLists(const Action& action) {
    if (targets.empty() || !action) return;
    affectableLits = targets;
    // Walk a local copy: the action may even start another walk that refills affectableLits.
    const std::vector<engine::Ref<Monster>> copy = affectableLits;
    for (auto it = copy.rbegin(); it != copy.rend(); ++it)
        if (Monster* monster = it->Get()) action(monster);
}

void TargetChecker::ForEach(const Action& action) {
    if (targets.empty() || !action) return;
    for (size_t i = affectableLits.size(); i-- > 0;) {
        if (i >= affectableLits.size()) continue;  // the action shortened the list
        if (Monster* monster = affectableLits[i].Get()) action(monster);
    }
}

void TargetChecker::OnTriggerEnter(engine::Collider& other) {
    Monster* monster = MonsterOf(other);
    if (monster == nullptr || !monster->IsActivating() || !FilteringCondition(monster)) return;
    targets.emplace_back(monster);
    if (onEnter) onEnter(monster);
}

void TargetChecker::OnTriggerExit(engine::Collider& other) {
    Monster* monster = MonsterOf(other);
    if (monster == nullptr) return;
    // One entry per leaving collider, the one entered last. The filter is not asked: a monster
    // that grew heavier inside (a treasure picked up) must still leave the list.
    bool removed = false;
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        if (it->Get() == monster) {
            targets.erase(std::next(it).base());
            removed = true;
            break;
        }
    }
    if ((removed || FilteringCondition(monster)) && onExit) onExit(monster);
}
