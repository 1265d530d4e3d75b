// Snowman: its attack cycle and the freezing blast.
#include "battle/traps/Elemental/Snowman.h"

#include <vector>

#include "battle/traps/AffectAreaBurster.h"
#include "battle/traps/Area/AreaKit.h"
#include "battle/traps/Blade/BladeHits.h"
#include "battle/traps/Elemental/ElementalKit.h"
#include "battle/traps/TargetChecker.h"
#include "battle/traps/TrapActionCounter.h"
#include "battle/traps/TrapRenderEntity.h"
#include "battle/world/Logic_Battle.h"
#include "battle/world/Monster.h"
#include "engine/core/Object.h"

using TrapAI::State;
using TrapAI::StateMachine;

// Runs a trap that charges while idle, attacks when the counter is ready and a target is present,
// and freezes what its blast area overlaps. The blast lands at the animation's hit event, while
// the animation's end callback returns the trap to idle. Both come later than the state change
// that started them, so both check that the trap is still in attack. The counter is filled before
// idle is entered, which lets the first attack start without charging.
void Snowman::Activate(const TrapData& trapData, glm::vec3 pos) {
    Trap::Activate(trapData, pos);
    if (TrapActionCounter* counter = action.Get()) counter->SetFull();
    if (TrapAI::TrapAIEntity* brain = ai.Get()) brain->Transition(State::idle, true);
}

void Snowman::SetAIState() {
    AreaKit::RegisterStates(*this,
                            {StateMachine::New(
                                 State::idle, [this] { AreaKit::PlayStateAnim(*this, State::idle, true); },
                                 [this] {
                                     // Charged before the check, so the update that fills the
                                     // counter can also start the attack.
                                     if (TrapActionCounter* counter = action.Get()) counter->Charge();
                                     CheckAction();
                                 },
                                 nullptr),
                             StateMachine::New(
                                 State::attack,
                                 [this] {
                                     // Emptied before the blast's animation starts.
                                     if (TrapActionCounter* counter = action.Get()) counter->SetEmpty();
                                     TrapRenderEntity* drawing = render.Get();
                                     if (drawing == nullptr) return;
                                     // The callback runs later, when the trap may be gone, so it
                                     // holds a ref and looks the trap up again instead of keeping
                                     // a bare pointer.
                                     engine::Ref<Snowman> self(this);
                                     drawing->PlayAnim(BladeHits::Anim(*this, &Tables::TrapAnimData::attack),
                                                       false, [self] {
                                                           if (Snowman* snowman = self.Get())
                                                               snowman->OnAttackEnd();
                                                       });
                                 },
                                 nullptr, nullptr),
                             StateMachine::New(
                                 State::stun,
                                 [this] {
                                     AreaKit::PlayStateAnim(*this, State::stun, true);
                                     // A stun costs the charge gathered so far: back in idle, the
                                     // trap has to fill the counter from empty.
                                     if (TrapActionCounter* counter = action.Get()) counter->SetEmpty();
                                 },
                                 nullptr, nullptr),
                             StateMachine::New(State::die, nullptr, nullptr, nullptr)});
}

void Snowman::OnAttackEnd() {
    TrapAI::TrapAIEntity* brain = ai.Get();
    // A stun or die that came during the animation must stand. Without the state check, a late
    // callback would pull the trap out of it and back into idle.
    if (brain == nullptr || brain->curState != State::attack || isRecycled || ElementalKit::IsOver(*this))
        return;
    brain->Transition(State::idle, false);
}

void Snowman::CheckAction() {
    const TrapActionCounter* counter = action.Get();
    if (counter == nullptr || !counter->isReady() || !BladeHits::HasTarget(*this)) return;
    Attack();
}

void Snowman::Attack() {
    if (TrapAI::TrapAIEntity* brain = ai.Get()) brain->Transition(State::attack, false);
}

void Snowman::attack_hit_01() {
    // The attack animation runs on after the stage's end forces die: its blast must not land.
    const TrapAI::TrapAIEntity* brain = ai.Get();
    if (brain == nullptr || brain->curState != State::attack || !IsActivating() ||
        ElementalKit::IsOver(*this))
        return;
    OnFreeze();
}

void Snowman::OnFreeze() {
    if (const Tables::Trap::Data* row = data.tblTrap()) ElementalKit::PlayFx(row->actionFx, position());
    // The trap's zone decides when to attack, but the burster's own overlaps decide who is hit. A
    // monster that walked into the blast area after the attack began is therefore hit too.
    AffectAreaBurster* burster = affectAreaBurster.Get();
    std::vector<engine::Collider*>* hits = burster != nullptr ? burster->Burst() : nullptr;
    if (hits == nullptr) return;
    // A hit may end a monster and change the overlaps: walk a copy.
    const std::vector<engine::Collider*> overlapping = *hits;
    const TargetChecker* sensor = targetChecker.Get();
    Logic_Battle* rules = Logic_Battle::In();
    for (engine::Collider* collider : overlapping) {
        engine::Object* object = collider != nullptr ? collider->Owner() : nullptr;
        Monster* monster = object != nullptr ? object->GetComponent<Monster>() : nullptr;
        // Colliders without a Monster on their object are skipped, and so are monsters the
        // sensor's filter rejects. With no sensor, the filter is left out and the blast still
        // lands.
        if (monster == nullptr || (sensor != nullptr && !sensor->FilteringCondition(monster))) continue;
        rules->AffectDamage(monster, ElementalKit::MeleeHit(data.damage(), Owner(), GD::FxType::ice));
        rules->AffectCC(CCKind::Frozen, this, monster, frozenDuration(), 0.0f);
    }
}

float Snowman::frozenDuration() const {
    return data.Get(STAT::Frozen);
}
