// MeteorSpawner: the meteor perk's unit. A timed loop on game time drops a meteor (MeteorBullet)
// at a random point of the ground floor's band after a random wait and a 2 s aim marker. Made
// once from the template "MeteorSpawner"; every level of the perk re-sets and restarts it.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "battle/traps/Bullet/Bullet.h"
#include "battle/world/Unit.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

class MeteorSpawner : public Unit {
public:
    static constexpr const char* TEMPLATE = "MeteorSpawner";
    // The meteor's template in the "Bullet" pool and its Tables::Bullet row.
    static constexpr const char* kBulletTemplate = "MeteorBullet";
    static constexpr const char* kBulletId = "MeteorBullet";
    static constexpr const char* kAimFx = "fx_skill018_meteor_aim";
    // Seconds the aim marker shows before the meteor is sent; the marker stays one more second.
    static constexpr float kAimTime = 2.0f;
    // Where a meteor starts, from its impact point (units): up and to the right.
    static constexpr float kDropOffsetX = 5.0f;
    static constexpr float kDropOffsetY = 5.0f;

    float _damage = 0.0f;  // user-skill damage (percent of a monster's MaxHp)
    float _cdMin = 0.0f;   // seconds of game time between meteors
    float _cdMax = 0.0f;
    float groundHeight = 6.4f;  // height of the impact points (the ground floor's monsters)
    std::string bulletId = kBulletId;
    std::string metheoAim = kAimFx;
    engine::Routine meteorDropCo;          // the running loop; empty when stopped
    engine::Ref<Bullet> meteorBullet;      // the last meteor fired
    std::string _skillId;                  // the perk's Tables::UserSkill row

    MeteorSpawner() { kind = Kind::skillUnit; }
    // A copy (a template instantiated) keeps the numbers, not a running loop or a meteor.
    MeteorSpawner(const MeteorSpawner& other)
        : Unit(other),
          _damage(other._damage),
          _cdMin(other._cdMin),
          _cdMax(other._cdMax),
          groundHeight(other.groundHeight),
          bulletId(other.bulletId),
          metheoAim(other.metheoAim),
          _skillId(other._skillId) {}

    bool IsActivating() const override;
    bool IsFacingRight() const override { return true; }
    // Stores the perk's row id.
    void Init(const std::string& unitId) override;
    // Stops the loop, then the unit's own.
    void Fin() override;

    // damage: user-skill damage of a meteor; cdMin..cdMax: seconds between meteors.
    virtual void Set(float damage, float cdMin, float cdMax);
    // (Re)starts the drop loop from its first wait.
    virtual void Activate();
    // Stops the loop (meteors already falling land).
    virtual void DeActivate();
    // A meteor from the "Bullet" pool falling onto targetPos; null when the pool has none (logged).
    Bullet* GenerateMetheoBullet(glm::vec3 targetPos);
    // Recycles and forgets the last meteor.
    void ClearBullet();

    // Whether the drop loop is running.
    bool IsLooping() const { return meteorDropCo.IsRunning(); }

private:
    engine::Routine MeteorDropCo();
};
