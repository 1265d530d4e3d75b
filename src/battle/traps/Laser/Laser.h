// Laser: a laser gun's beam, a pooled skill: a line from the gun's muzzle to the edge of its
// target's body that hits the target at a fixed tick, with a glow at the muzzle and a cycle that
// fades the line's materials in turn.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "battle/traps/Laser/LaserMuzzle.h"
#include "battle/traps/Skill/Skill.h"
#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"
#include "engine/routine/Routine.h"

class Monster;
namespace engine {
class Object;
}  // namespace engine

class Laser : public Skill {
public:
    // The name of the beam's repeating hit (game time).
    static constexpr const char* kHit = "Hit";
    // Seconds between two steps of the material cycle, and of each fade.
    static constexpr float kMatStep = 0.5f;
    // The alpha of the materials that are not the cycle's current one.
    static constexpr float kDimAlpha = 0.5f;

    engine::Ref<engine::LineRenderer> line;  // two points, one or more materials
    engine::Ref<Monster> _target;
    float _damagerPerSec = 0.0f;
    engine::Ref<engine::Object> trfFire;  // the gun's muzzle
    engine::Routine matChangeCo;          // the running material cycle
    engine::Ref<LaserMuzzle> muzzle;
    // The share of the record's tick between two hits: a tick of 0.4 s hits every 0.2 s.
    float tickSpeed = 0.5f;

    Laser() = default;
    // A copy (a template instance) takes the line, the muzzle and the tick share, nothing running.
    Laser(const Laser& other)
        : Skill(other), line(other.line), muzzle(other.muzzle), tickSpeed(other.tickSpeed) {}

    // The record's level (the gun's merge level when it fired).
    int32_t mergeLv() const { return data.lv; }
    // The line's width in units: 0.7, 1.0 and 1.3 at levels 1 to 3.
    float _width() const { return static_cast<float>(mergeLv()) * 0.3f + 0.4f; }

    // Copies the record; the damage per second, the target's monster and the owner gun's muzzle
    // come from it.
    void Init(const Data& record) override;
    // The base placement; hits every tick x tickSpeed from the next frame on, the material cycle
    // restarted, both line points at the muzzle at the level's width, the glow on.
    void Activate(glm::vec3 pos) override;
    // The hits cancelled, the cycle stopped, the glow off, the line's tweens killed, the target
    // forgotten, then the base.
    void DeActivate() override;

    // While there is a target: the line from the muzzle to the target's outline, the glow along it.
    void OnLateUpdate() override;

    // One hit of an activating target: the skill row's burst effect at the outline point, and the
    // damage of one tick straight to the target.
    void Hit();
    // The point on the way from `from` to the monster's body where the beam meets its outline: the
    // body moved towards `from` by a quarter of its body collider's width plus height.
    static glm::vec3 GetTargetOutlineHitPos(const Monster& monster, glm::vec3 from);
    void TargetChange(Monster* monster);
    // A new record and the line's width for its level. Nothing calls it: a beam keeps the record it
    // was fired with through a merge.
    void OnMerge(const Data& record);

    // The template's kind: the laser with a world-space line of three materials on its root, the
    // glow on the child "muzzle".
    static Laser* Build(engine::Object& root);

private:
    engine::Routine ChangeMatCo();
    glm::vec3 MuzzlePoint() const;
    void SetLineWidth();
};
