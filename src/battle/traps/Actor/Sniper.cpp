// Sniper: the reticle's round (wait, drift, aim, shot) and its stop at the stage's end.
#include "battle/traps/Actor/Sniper.h"

#include <limits>

#include "battle/traps/TrapKit.h"
#include "battle/world/GD/DamagableData.h"
#include "battle/world/GD/IDamagable.h"
#include "battle/world/GTimer.h"
#include "battle/world/GameRect.h"
#include "battle/world/StageBase.h"
#include "battle/world/StageMan.h"
#include "battle/world/UserSkillMan.h"
#include "data/tables/UserSkillEnums.h"
#include "engine/base/Maths.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/particles/ParticleSystem.h"
#include "engine/tween/RendererTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "foundation/DelayCallbackManager.h"
#include "foundation/LogEx.h"
#include "foundation/MathEx.h"

namespace {

// Where the reticle aims on a unit: its head, or its root without one.
glm::vec3 HeadOf(const Unit& unit) {
    const engine::Transform* head = unit.head();
    return head != nullptr ? head->Position() : unit.position();
}

// Null both without a stage manager and when the manager holds no stage, so callers test a single
// pointer.
StageBase* PlayedStage() {
    StageMan* stageMan = StageMan::In();
    return stageMan != nullptr ? stageMan->stage.Get() : nullptr;
}

}  // namespace

// The halt is lifted first, so a reticle dropped at an earlier stage's end can run again. The
// given position lasts only until Reload, called by the idle step below, moves the reticle to its
// waiting circle.
void Sniper::Activate(glm::vec3 pos) {
    _halted = false;
    SetPosition(pos);
    Transition(State::idle);
}

// A round already past idle is not interrupted. ShotCo reads the damage when it fires, so a shot
// still to come in that round deals the new amount.
void Sniper::Set(float damage, float coolDown) {
    _damage = damage;
    _cooldown = coolDown;
    _actionDelay = 0.0f;
}

void Sniper::Transition(State state) {
    if (state != State::idle && TrapKit::IsStageEnded()) {
        // A round that reaches its next step after the battle is over would still hit a monster.
        DeActivate();
        // With the flag up, Process and OnUpdate both return early until the next Activate. The
        // return below also skips ChangeState, so the recorded state stays the one the round was
        // dropped in.
        _halted = true;
        return;
    }
    switch (state) {
        case State::idle:
            Reload();
            break;
        case State::focus: {
            // Leftover tweens would pull against the new drift on the same transform.
            KillTweens();
            const Unit* target = _target.Get();
            // The head's place is read once, so the drift heads for where the monster was at this
            // moment; the aim step closes the gap if it walked on. With no target the reticle
            // drifts to its own position, and the round still reaches aim.
            const glm::vec3 to = target != nullptr ? HeadOf(*target) : position();
            engine::TransformTweens::Move(Tf(), to, kFocusTime)
                .SetEase(engine::Ease::OutQuart)
                .OnComplete([this] { Transition(State::aim); });
            if (UserSkillMan* perks = UserSkillMan::In()) perks->PlayActionSfx(UserSkillKind::Sniper);
            break;
        }
        case State::aim:
            // At most one end of aim may be pending, since callBackIdx can remember only one.
            CancelAim();
            callBackIdx =
                DelayCallbackManager::DelayCallback(kAimTime, DelayCallbackManager::Callback(*this, [this] {
                                                        // The id is forgotten before the shot begins,
                                                        // because the call it named has already run and must
                                                        // not be cancelled later.
                                                        callBackIdx = -1;
                                                        Transition(State::shot);
                                                    }));
            // In this case the state still becomes aim, and the reticle just goes on following its
            // target.
            if (callBackIdx == -1)
                LogEx::E(Log::Battle, "Sniper: no delayed-call manager, the sniper never shoots");
            break;
        case State::shot:
            if (shotCo) StopRoutine(shotCo);
            shotCo = StartRoutine(ShotCo());
            break;
    }
    // Recorded after the action, so while one of the steps above runs, Current() still gives the
    // step before it.
    _state.ChangeState(state);
}

void Sniper::Process() {
    if (_halted) return;
    const float dt = GTimer::dt();
    switch (_state.Current()) {
        case State::aim:
            // When the target is gone or inactive the reticle stays where it is, and the delayed
            // call still ends the aim. The infinite limit leaves the follow speed uncapped, so
            // only _smoothTime sets the lag.
            if (const Unit* target = _target.Get(); target != nullptr && target->IsActivating())
                SetPosition(engine::Maths::SmoothDamp(position(), HeadOf(*target), _velocity, _smoothTime,
                                                      std::numeric_limits<float>::infinity(), dt));
            break;
        case State::idle: {
            StageBase* stage = PlayedStage();
            // The target is drawn again on every idle step, so the one shot at is the one drawn on
            // the step that starts the round, not one picked when the wait began.
            _target = stage != nullptr ? stage->finder.GetRandomUnitInGameView(Kind::monster, GameRect::Get())
                                       : nullptr;
            // The wait grows even with nobody in view. With a cool-down of 3 s and the first
            // monster appearing after 5 s, the round starts on the step that finds it.
            _actionDelay += dt;
            if (_actionDelay >= _cooldown && _target.Get() != nullptr) Transition(State::focus);
            break;
        }
        // Focus and shot need no work per step: the end of the drift tween and the shot routine
        // move them on.
        default:
            break;
    }
}

void Sniper::Reload() {
    _actionDelay = 0.0f;
    SetPosition(MathEx::GetRandCirclePoint(kReloadRadius));
    // ShotCo faded the reticle to nothing, so without this the next round would be invisible.
    if (engine::SpriteRenderer* aim = renderAim.Get()) aim->SetAlpha(1.0f);
}

engine::Routine Sniper::ShotCo() {
    if (engine::SpriteRenderer* aim = renderAim.Get()) {
        // A shake or fade still running is ended and the child is put back on the actor's centre,
        // so that the new shake starts from the aimed point and not from a leftover offset.
        engine::Tweens::Kill(&aim->Owner()->Tf());
        engine::Tweens::Kill(aim);
        aim->Owner()->Tf().SetLocalPosition(glm::vec3(0.0f));
        engine::TransformTweens::ShakePosition(aim->Owner()->Tf(), kShakeTime, glm::vec3(kShakeStrength),
                                               kShakeVibrato, kShakeRandomness, true);
        engine::RendererTweens::Alpha(*aim, 0.0f, kShakeTime);
    }
    // A target that died while the reticle aimed is spared; the round goes on all the same.
    if (Unit* target = _target.Get(); target != nullptr && target->IsActivating()) {
        // The hit lands before the routine's first wait. A target whose object has no damage
        // receiver takes nothing.
        if (auto* receiver = target->Owner()->GetComponent<GD::IDamagable>())
            receiver->TakeDamage(GD::DamagableData::New(_damage, Owner(), GD::FxType::normal,
                                                        GD::DmgType::userSkill, GD::RangeType::melee, {}));
    }
    if (UserSkillMan* perks = UserSkillMan::In()) perks->PlayEtcSfx(UserSkillKind::Sniper);
    if (engine::ParticleSystem* fx = fxShot.Get()) fx->Play(true);
    // This pause of 0.8 s outlasts the 0.1 s shake and fade, so both are over when Reload makes
    // the reticle opaque again.
    co_await engine::wait::Seconds(kAfterShotTime);
    Transition(State::idle);
}

void Sniper::KillTweens() {
    engine::Tweens::Kill(&Tf());
    if (engine::SpriteRenderer* aim = renderAim.Get()) {
        engine::Tweens::Kill(&aim->Owner()->Tf());
        engine::Tweens::Kill(aim);
    }
}

// Runs before each new aim and from DeActivate, so the id may well be -1 here with nothing
// pending.
void Sniper::CancelAim() {
    DelayCallbackManager::CancelDelayCallback(callBackIdx);
    callBackIdx = -1;
}

// A round moves on by a tween's end, by the shot routine or by the delayed call, so all three have
// to go. Neither _state nor _halted changes here; a caller that wants Process to stay quiet sets
// the flag itself.
void Sniper::DeActivate() {
    KillTweens();
    if (shotCo) StopRoutine(shotCo);
    CancelAim();
}

// The drift's and the aim's callbacks hold this unit, so they are dropped before the base finishes
// it.
void Sniper::Fin() {
    DeActivate();
    Unit::Fin();
}

void Sniper::OnUpdate() {
    // Transition alone would notice the end only at the round's next step; checking on each update
    // stops a drift or an aim halfway. The flag lets this happen once per activation.
    if (_halted || !TrapKit::IsStageEnded()) return;
    DeActivate();
    _halted = true;
}
