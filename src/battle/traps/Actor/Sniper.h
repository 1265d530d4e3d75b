// Sniper: the sniper perk's unit, a reticle that drifts onto a random monster in view, aims at its
// head for a moment and shoots it, then reloads out of sight. The perk manager makes it once from
// the template "Sniper" under the stage's skill holder and only updates its numbers later.
#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "battle/world/Unit.h"
#include "engine/core/Ref.h"
#include "engine/physics/StateMachine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/particles/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "engine/text/EnumNames.h"

class Sniper : public Unit {
public:
    static constexpr const char* TEMPLATE = "Sniper";

    enum class State : int32_t { idle = 0, focus = 1, aim = 2, shot = 3 };
    DEEPVAULT_ENUM_NAMES_IN_CLASS(State, idle, focus, aim, shot)

    // Seconds of game time of each step after the wait: the drift onto the head, the aim, and the
    // pause after the shot. One round is the cool-down plus their sum (1.8 s).
    static constexpr float kFocusTime = 0.5f;
    static constexpr float kAimTime = 0.5f;
    static constexpr float kAfterShotTime = 0.8f;
    // While reloading the reticle waits on a circle of this radius (units) around the world origin,
    // off the battlefield.
    static constexpr float kReloadRadius = 20.0f;
    // The recoil shake of the reticle: seconds, units, shakes per second, degrees.
    static constexpr float kShakeTime = 0.1f;
    static constexpr float kShakeStrength = 1.0f;
    static constexpr int kShakeVibrato = 10;
    static constexpr float kShakeRandomness = 90.0f;

    engine::Routine shotCo;
    float _damage = 0.0f;                           // user-skill damage (percent of the target's MaxHp)
    float _cooldown = 0.0f;                         // seconds of waiting between rounds
    float _actionDelay = 0.0f;                      // seconds waited so far
    engine::Ref<engine::SpriteRenderer> renderAim;  // the reticle (a child, so it shakes on its own)
    engine::Ref<engine::ParticleSystem> fxShot;
    float _smoothTime = 0.05f;  // seconds the aim lags behind the moving head
    glm::vec3 _velocity{0.0f};  // of the smoothed aim, units per second
    engine::StateMachine<State> _state{State::idle};
    engine::Ref<Unit> _target;
    int32_t callBackIdx = -1;  // the pending end of the aim, -1 when none

    Sniper() { kind = Kind::skillUnit; }
    // A copy (a template instance) keeps its parts and numbers, not a running round.
    Sniper(const Sniper& other)
        : Unit(other),
          _damage(other._damage),
          _cooldown(other._cooldown),
          renderAim(other.renderAim),
          fxShot(other.fxShot),
          _smoothTime(other._smoothTime) {}

    bool isReady() const { return _cooldown <= _actionDelay; }
    State state() const { return _state.Current(); }

    void Init(const std::string& /*unitId*/) override {}
    bool IsFacingRight() const override { return true; }
    bool IsActivating() const override { return IsActiveAndEnabled(); }

    // Placed at pos, then idle (which sends the reticle off to reload).
    virtual void Activate(glm::vec3 pos);
    // Damage of a shot and seconds between rounds; the wait starts over.
    virtual void Set(float damage, float coolDown);
    // The state's action, then the state is recorded. Once the stage has ended only idle is
    // taken: the round in progress is dropped instead.
    void Transition(State state);
    // idle: a random monster in view becomes the target and the wait grows until the cool-down
    // is reached with a target; aim: the reticle follows the target's head.
    void Process() override;
    // Tweens of the actor and the reticle killed, the shot routine stopped, the aim's call
    // cancelled.
    void DeActivate();
    void Fin() override;

    // The stage's end ends the round in progress at once (its call and tweens included).
    void OnUpdate() override;

private:
    // The wait starts over, the reticle jumps off the field and shows fully.
    void Reload();
    engine::Routine ShotCo();
    void KillTweens();
    void CancelAim();

    bool _halted = false;  // the round was dropped because the stage ended
};
