// MonsterActiveBase: the base of the seven active kinds, a component on the monster's object with
// its design row, its usage count and its cool-down timer.
#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "battle/traps/Skill/Skill.h"
#include "battle/world/Active/MonsterActiveTimer.h"
#include "data/tables/MonsterActive.h"
#include "data/tables/MonsterEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Monster;
class Unit;

class MonsterActiveBase : public engine::Component {
public:
    struct Data {
        std::string activeId;
        Tables::MonsterActive::Data tbl;  // a copy of the row
        int32_t usableCount = 0;          // -1: unlimited

        // The row's values; an empty row (usable 0) when the table lacks the id.
        static Data New(const std::string& activeId);
        // Seconds: the single delay, else a fresh draw between the first two; 0 without any.
        float GetDelay() const;
        bool IsUsable() const { return usableCount > 0 || usableCount == -1; }
    };

    MonsterActiveTimer activeTimer;
    Data data;

    MonsterActiveBase() = default;
    MonsterActiveBase(const MonsterActiveBase& other)
        : engine::Component(other), activeTimer(other.activeTimer), data(other.data) {}

    // By the row's kind: Skill always adds a new component, the other kinds reuse the one on the
    // monster's object (adding it when missing); None and unknown kinds (logged) make nothing.
    static MonsterActiveBase* CreateActive(Monster* monster, const std::string& activeId);

    void Init(Monster* monster, const std::string& activeId);
    // A full first delay, so the first use waits as long as any later one.
    virtual void Activate();
    virtual void Deactivate() {}
    // Usages left and the delay passed.
    virtual bool IsReady(Monster* monster) const;
    // Spends one usage, draws the next delay, then acts.
    void DoAction(Monster* monster, Unit* param);
    void Process() { activeTimer.Process(); }
    // The condition's own test: LowHp, NearHpLow and AroundUnit look at hit points and neighbours;
    // the event conditions always hold; anything else (combined flags too) never does.
    bool IsConditionReady(MonsterActiveCondition condition) const;

    Monster* owner() const;

protected:
    virtual void OnDoAction(Monster* /*monster*/, Unit* /*param*/) {}
    // Takes the row's skill from the pool under the stage's skill holder, initialises it with the
    // record and activates it at position; null (logged) when the skill cannot be made.
    Skill* SpawnSkill(const Skill::Data& record, glm::vec3 position) const;
    // The monster's current attack times the row's skill_opt_int percent.
    float SkillDamage(const Monster* monster) const;

private:
    bool HasNearHpLowUnit() const;
    bool HasAroundUnit() const;

    engine::Ref<engine::Component> _monster;
};
