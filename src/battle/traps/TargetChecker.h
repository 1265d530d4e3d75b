// TargetChecker: a trap's sensing zone. It keeps the monsters inside its trigger that the trap may
// attack (by locate, grade and weight) and tells the trap when one enters or leaves.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "data/tables/CardEnums.h"
#include "data/tables/TrapEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/TriggerListener.h"

class Monster;

class TargetChecker : public engine::Component, public engine::TriggerListener {
public:
    // The tag of the objects that carry a Monster next to their sensed collider.
    static constexpr const char* MonsterTag = "Monster";

    // What the trap may target: a monster must share a locate bit and a grade bit, and weigh at
    // most `weight` (its weight cut to an integer).
    struct ConditionData {
        LocateType locate{};
        MonsterGrade grade = MonsterGrade::None;
        int32_t weight = 0;
    };
    using Callback = std::function<void(Monster*)>;
    using Action = std::function<void(Monster*)>;

    ConditionData condiData;
    // The monsters inside the zone that passed the filter, in order of entry (a monster entering
    // twice without leaving, say with two colliders, is listed twice). Entries may be stale:
    // check IsActivating before acting; a destroyed monster reads as null.
    std::vector<engine::Ref<Monster>> targets;
    // The working copy ForEachToCopyLists walks.
    std::vector<engine::Ref<Monster>> affectableLits;
    Callback onEnter;  // may be unset
    Callback onExit;   // may be unset

    TargetChecker() = default;
    // A copy (a template instantiated) takes the filter, not the lists or the callbacks.
    TargetChecker(const TargetChecker& other);

    // Stores the filter and forgets the monsters sensed before: Trap::Activate calls it on every
    // activation, so a trap taken again from its pool starts with an empty list (the monsters
    // still in its zone enter again in the next physics step).
    void Bind(LocateType locateType, MonsterGrade grade, int32_t possibleWeight);
    // Sets the callbacks; DeActivate clears both.
    void Activate(Callback enter, Callback exit);
    void DeActivate();

    // The stored filter: the locate of the monster's row shares a bit with `locate`, its grade
    // flag (row grade 1 normal, 2 rare, 3 boss; other grades none) shares a bit with `grade`,
    // and `weight` >= its weight stat cut to an integer (0 without stats). False for null.
    bool FilteringCondition(const Monster* monster) const;

    // The activating target with the smallest |x - pos.x|, scanned from the last entered to the
    // first, so a tie keeps the one entered last; none 999 or more apart; null when none.
    Monster* GetNearest(glm::vec2 pos) const;
    // One of the targets at random (it may be stale); null when there are none.
    Monster* GetRandom() const;
    // The targets by 2D distance from pos, nearest first (equal distances in order of entry);
    // destroyed ones left out.
    std::vector<Monster*> SortByDistance(glm::vec2 pos) const;
    // Some target stands on the side the trap faces: x > pos.x facing right, x <= pos.x facing left.
    bool HasTargetOnRightDirection(glm::vec2 pos, bool isFacingRight) const;
    // When there are targets: copies them into affectableLits and calls the action for each copy
    // from the last to the first, so the action may change `targets` (destroyed ones skipped).
    void ForEachToCopyLists(const Action& action);
    // When there are targets: calls the action for each monster of affectableLits as it stands,
    // from the last to the first.
    void ForEach(const Action& action);

    // The zone's trigger, on this object.
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
