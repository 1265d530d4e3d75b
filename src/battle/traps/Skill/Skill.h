// Skill: the pooled skill-effect unit (pool "Skill") that monster actives and trap skills place in
// the battle: it takes a parameter record, is placed, acts, and returns itself to its pool. The
// kinds of skill derive from it; this base only carries the record, the placing and the recycle.
#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "app/Velmora/PoolingSystem/IPooler.h"
#include "engine/core/Ref.h"
#include "foundation/Actor.h"

class Unit;
namespace Tables {
struct SkillData;
}

class Skill : public Actor, public Velmora::PoolingSystem::IPooler {
public:
    // The parameter record of one use; which fields a kind reads is the kind's own.
    struct Data {
        std::string id;  // Tables::Skill row
        engine::Ref<Unit> owner;
        engine::Ref<Unit> target;
        int32_t lv = 0;
        float damage = 0;    // hit points
        float duration = 0;  // seconds of game time
        float range = 0;     // units
        float tick = 0;      // seconds
        float delay = 0;     // seconds
        float Opt_1 = 0;
        float Opt_2 = 0;
        int32_t OptInt = 0;
        std::string OptString;
        int32_t dir = 0;

        // A record of the skill id with every other field zero.
        static Data New(std::string skillId) {
            Data data;
            data.id = std::move(skillId);
            return data;
        }
        Data& Set(Unit* newOwner, Unit* newTarget);
        Data& Set(float newDamage, float newDuration, float newRange, float newTick, float newDelay);
        Data& Set(float option1, float option2);
        Data& Set(std::string optionString, int32_t optionInt);
        // The Tables::Skill row of id; null (logged by the table) when missing.
        const Tables::SkillData* tbl() const;
    };

    Data data;

    Skill() = default;
    Skill(const Skill& other) : Actor(other), Velmora::PoolingSystem::IPooler(other), data(other.data) {}

    virtual void Init(const std::string& skillId, Unit* owner, Unit* target);
    virtual void Init(const std::string& skillId);
    // Copies the record.
    virtual void Init(const Data& record);
    // Places the skill at the world position.
    virtual void Activate(glm::vec3 position);
    virtual void DeActivate() {}
    // Mirrors the x scale when on.
    virtual void Flip(bool isFlip);
    // DeActivate, then back into the "Skill" pool.
    void Recycle() override;
};
