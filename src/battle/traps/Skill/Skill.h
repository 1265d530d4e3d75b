// Skill: the pooled skill-effect unit (pool "Skill") that traps, perk actors and monster actives
// place in the battle: it takes a parameter record, is placed (starting its row's looping sound),
// acts, and returns itself to its pool. The kinds of skill derive from it; this base carries the
// record, the placing, the looping sound, the mirror and the recycle.
#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "app/Velmora/PoolingSystem/IPooler.h"
#include "app/sound/SoundMan.h"
#include "battle/world/Unit.h"
#include "engine/core/Ref.h"
#include "foundation/Actor.h"

namespace Tables {
struct SkillData;
}

class Skill : public Actor, public Velmora::PoolingSystem::IPooler {
public:
    // The pool every skill returns to.
    static constexpr const char* kPoolKey = "Skill";
    // At most this many looping sounds of one id play at once, whichever skills started them.
    static constexpr int32_t kLoopSfxOverlapMax = 10;

    // The parameter record of one use; which fields a kind reads is the kind's own.
    struct Data {
        std::string id;  // Tables::Skill row
        engine::Ref<Unit> owner;
        engine::Ref<Unit> target;  // may be null
        int32_t lv = 0;            // the caster's card or perk level
        float damage = 0;          // hit points per hit
        float duration = 0;        // seconds of game time
        float range = 0;           // units
        float tick = 0;            // seconds
        float delay = 0;           // seconds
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
        // Each setter sets its fields only and returns the record, so they chain.
        Data& Set(Unit* newOwner, Unit* newTarget);
        Data& Set(float newDamage, float newDuration, float newRange, float newTick, float newDelay);
        Data& Set(float option1, float option2);
        Data& Set(std::string optionString, int32_t optionInt);
        Data& SetLv(int32_t newLv);
        Data& SetDir(int32_t newDir);
        // The Tables::Skill row of id; null (logged by the table) when missing.
        const Tables::SkillData* tbl() const;
    };

    Data data;
    // The looping sound this skill started at its activation; null when its row has none, when
    // the cap was reached, or once it was stopped.
    SoundMan::SoundPtr loopSfx;

    Skill() = default;
    // A copy (a template instantiated) takes the record, never a sound of the original.
    Skill(const Skill& other) : Actor(other), Velmora::PoolingSystem::IPooler(other), data(other.data) {}

    // The record of the id with owner and target, the rest zero.
    virtual void Init(const std::string& skillId, Unit* owner, Unit* target);
    // The record of the id, the rest zero.
    virtual void Init(const std::string& skillId);
    // Copies the record.
    virtual void Init(const Data& record);
    // Places the skill at the world position; a row with a looping sound starts it (capped at
    // kLoopSfxOverlapMax of that id) and keeps it in loopSfx. The skill counts as out of its pool
    // from here until Recycle, so a stage end recycles it.
    virtual void Activate(glm::vec3 position);
    // Stops and forgets the looping sound when one plays.
    virtual void DeActivate();
    // True negates the x scale (mirrors); false leaves the scale as it is.
    virtual void Flip(bool isFlip);
    // DeActivate, then back into the "Skill" pool.
    void Recycle() override;

    // A skill destroyed while out (its scene unloaded) must not leave its loop sounding.
    void OnDestroy() override;

private:
    bool _isOut = false;  // registered as out of its pool
};
