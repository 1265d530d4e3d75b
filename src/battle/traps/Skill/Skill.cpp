// Skill: the record set-ups, the placing and the return to the "Skill" pool.
#include "battle/traps/Skill/Skill.h"

#include <cmath>

#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolFactory.h"
#include "battle/world/Unit.h"
#include "data/tables/Skill.h"

Skill::Data& Skill::Data::Set(Unit* newOwner, Unit* newTarget) {
    owner = newOwner;
    target = newTarget;
    return *this;
}

Skill::Data& Skill::Data::Set(float newDamage, float newDuration, float newRange, float newTick,
                              float newDelay) {
    damage = newDamage;
    duration = newDuration;
    range = newRange;
    tick = newTick;
    delay = newDelay;
    return *this;
}

Skill::Data& Skill::Data::Set(float option1, float option2) {
    Opt_1 = option1;
    Opt_2 = option2;
    return *this;
}

Skill::Data& Skill::Data::Set(std::string optionString, int32_t optionInt) {
    OptString = std::move(optionString);
    OptInt = optionInt;
    return *this;
}

const Tables::SkillData* Skill::Data::tbl() const {
    return Tables::Skill::Get(id);
}

void Skill::Init(const std::string& skillId, Unit* owner, Unit* target) {
    data = Data::New(skillId).Set(owner, target);
}

void Skill::Init(const std::string& skillId) {
    data = Data::New(skillId);
}

void Skill::Init(const Data& record) {
    data = record;
}

void Skill::Activate(glm::vec3 position) {
    SetPosition(position);
}

void Skill::Flip(bool isFlip) {
    if (!isFlip) return;
    glm::vec3 scale = localScale();
    scale.x = -std::abs(scale.x);
    SetLocalScale(scale);
}

void Skill::Recycle() {
    DeActivate();
    if (auto* pools = Velmora::PoolingSystem::PoolMan::In()) pools->Put<Skill>(PoolFactory::SKILL, this);
}
