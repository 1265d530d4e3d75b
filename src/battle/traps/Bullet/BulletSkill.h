// BulletSkill: a projectile that carries a skill payload (damage and duration) to its target;
// monsters' skill shots derive from it and read the payload in their own hit.
#pragma once

#include "battle/traps/Bullet/Bullet.h"

class BulletSkill : public Bullet {
public:
    struct SkillData {
        float damage = 0.0f;    // hit points
        float duration = 0.0f;  // seconds of game time
    };

    BulletSkill() = default;
    BulletSkill(const BulletSkill& other) : Bullet(other), _skillData(other._skillData) {}

    // Set before Activate.
    virtual void SetData(float damage, float duration) {
        _skillData.damage = damage;
        _skillData.duration = duration;
    }
    const SkillData& skillData() const { return _skillData; }

protected:
    SkillData _skillData;
};
