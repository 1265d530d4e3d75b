// MonsterBodyController: a monster's platformer body, with the knock-back spread over steps and
// the one-frame collision switch that lets a wall push the monster aside. A monster's body reacts
// to no collider hit.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/PlatformerBody.h"
#include "engine/routine/Routine.h"

class Monster;

class MonsterBodyController : public engine::PlatformerBody {
public:
    enum class RaycastDirection { up, down, left, right };

    engine::Routine knockbackCo;  // the running knock-back

    MonsterBodyController() = default;
    // A copy starts with no knock-back running.
    MonsterBodyController(const MonsterBodyController& other);

    void Init(Monster* monster);
    void Activate() {}
    // Ends the knock-back and switches collisions back on.
    void DeActivate();

    // Pushes sideways with `power` (a signed horizontal force, units per second, in total over
    // the steps) for `duration` seconds of game time, in `divCount` equal steps: the first half
    // at 1.1 and the second at 0.9 of the even share. A running knock-back is replaced.
    void KnockbackSmooth(float power, float duration, int divCount);
    engine::Routine KnockbackSmoothCo(float power, float duration, int divCnt);
    void StopKnockBack();
    // Sets the horizontal force at once.
    void Knockback(float power) { SetHorizontalForce(power); }
    // Collisions off until the end of this frame; start it on the body (StartRoutine).
    engine::Routine DisableCollisionsNextFrame();

    // The last step's ray hits above, below or on the sides; null for any other direction.
    const std::vector<engine::BodyContact>* GetHittedAll(RaycastDirection dir) const;
    glm::vec2 GetExternalForce() const { return ExternalForce(); }

    Monster* monster() const;

protected:
    void OnColliderHit() override {}

private:
    engine::Ref<engine::Component> _monster;
};
