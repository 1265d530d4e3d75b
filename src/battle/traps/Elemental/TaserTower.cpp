// TaserTower: its attack cycle, the choice of the nearest targets and the lightning strikes.
#include "battle/traps/Elemental/TaserTower.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/pools/PoolFactory.h"
#include "battle/traps/Area/AreaKit.h"
#include "battle/traps/Blade/BladeHits.h"
#include "battle/traps/Elemental/ElementalKit.h"
#include "battle/traps/Skill/Skill.h"
#include "battle/traps/TargetChecker.h"
#include "battle/traps/TrapActionCounter.h"
#include "battle/traps/TrapRenderEntity.h"
#include "battle/world/Monster.h"
#include "engine/core/Object.h"

using TrapAI::State;
using TrapAI::StateMachine;

// Runs a trap that charges while idle, picks its targets when the attack starts and strikes them
// at the animation's hit event. CheckAction fills _cTargets from the sensor in order of distance,
// and OnShot later walks that list, making one pooled lightning skill per strike. The skill
// carries the damage and stun in its record and applies them itself. Because monsters can go
// between the choice and the hit, the list holds refs that are checked again. It is cleared on
// activation and deactivation, so a reused tower keeps no targets from before.
void TaserTower::Activate(const TrapData& trapData, glm::vec3 pos) {
    _cTargets.clear();
    Trap::Activate(trapData, pos);
    if (TrapActionCounter* counter = action.Get()) counter->SetFull();
    if (TrapAI::TrapAIEntity* brain = ai.Get()) brain->Transition(State::idle, true);
}

void TaserTower::DeActivate() {
    _cTargets.clear();
    Trap::DeActivate();
}

void TaserTower::SetAIState() {
    AreaKit::RegisterStates(
        *this, {StateMachine::New(
                    State::idle, [this] { AreaKit::PlayStateAnim(*this, State::idle, true); },
                    [this] {
                        // Charged before the check, so the update that fills the counter can also
                        // start a shot.
                        if (TrapActionCounter* counter = action.Get()) counter->Charge();
                        CheckAction();
                    },
                    nullptr),
                StateMachine::New(
                    State::attack,
                    [this] {
                        if (TrapRenderEntity* drawing = render.Get()) {
                            // The end callback may outlive the tower, so it captures a ref and not
                            // the bare pointer.
                            engine::Ref<TaserTower> self(this);
                            drawing->PlayAnim(BladeHits::Anim(*this, &Tables::TrapAnimData::attack), false,
                                              [self] {
                                                  if (TaserTower* tower = self.Get()) tower->OnAttackEnd();
                                              });
                        }
                        // Emptied once the attack's animation has started.
                        if (TrapActionCounter* counter = action.Get()) counter->SetEmpty();
                    },
                    nullptr, nullptr),
                StateMachine::New(
                    State::stun,
                    [this] {
                        AreaKit::PlayStateAnim(*this, State::stun, true);
                        if (TrapActionCounter* counter = action.Get()) counter->SetEmpty();
                    },
                    nullptr, nullptr),
                StateMachine::New(State::die, nullptr, nullptr, nullptr)});
}

void TaserTower::OnAttackEnd() {
    TrapAI::TrapAIEntity* brain = ai.Get();
    // The return to idle applies to an attack that ran to its end. If a stun or die came in
    // between, the state differs and the callback leaves it alone.
    if (brain == nullptr || brain->curState != State::attack || isRecycled || ElementalKit::IsOver(*this))
        return;
    brain->Transition(State::idle, false);
}

void TaserTower::CheckAction() {
    const TargetChecker* sensor = targetChecker.Get();
    const TrapActionCounter* counter = action.Get();
    if (sensor == nullptr || counter == nullptr || sensor->targets.empty() || !counter->isReady()) return;
    const glm::vec3 here = position();
    // The whole sorted list is kept, not just the first strikeCount entries, so farther monsters
    // can stand in for near ones that are gone by the hit.
    _cTargets.clear();
    for (Monster* monster : sensor->SortByDistance(glm::vec2(here.x, here.y)))
        _cTargets.emplace_back(monster);
    Fire();
}

void TaserTower::Fire() {
    if (TrapAI::TrapAIEntity* brain = ai.Get()) brain->Transition(State::attack, false);
}

void TaserTower::attack_hit_01() {
    // The attack animation runs on after the stage's end forces die: its strikes must not land.
    const TrapAI::TrapAIEntity* brain = ai.Get();
    if (brain == nullptr || brain->curState != State::attack || !IsActivating() ||
        ElementalKit::IsOver(*this))
        return;
    OnShot();
}

void TaserTower::OnShot() {
    const Tables::Trap::Data* row = data.tblTrap();
    if (row == nullptr) return;
    const std::string prefab = row->GetSkillPrefab();
    const int32_t limit = strikeCount();
    int32_t strikes = 0;
    // Copied: a strike may end a monster and the next shot may choose anew.
    const std::vector<engine::Ref<Monster>> targets = _cTargets;
    for (const engine::Ref<Monster>& entry : targets) {
        if (strikes >= limit) break;
        Monster* monster = entry.Get();
        // A skipped target does not count as a strike. With a limit of 2 and targets A, B and C,
        // an A that has gone leaves B and C to be struck.
        if (monster == nullptr || !monster->IsActivating()) continue;
        Skill* lightning = PoolFactory::GenerateSkill<Skill>(prefab, ElementalKit::SkillHolder());
        if (lightning == nullptr) break;  // logged by the pool; the next strikes would fail alike
        // The damage is not shared out: with damage 30 and three strikes, each target's record
        // carries 30.
        Skill::Data record = Skill::Data::New(row->skillId)
                                 .Set(this, monster)
                                 .Set(data.damage(), stunDuration(), 0.0f, 0.0f, 0.0f);
        // The record goes in before Activate, which starts the strike that reads it.
        lightning->Init(record);
        lightning->Activate(monster->position());
        PlaySfx(row->sfxHit);
        ++strikes;
    }
}

int32_t TaserTower::strikeCount() const {
    const Tables::Trap::Data* row = data.tblTrap();
    // An option of 2.9 gives 2 strikes. An option of 0.4, a negative one or a missing row gives 1
    // through the lower bound below.
    const int32_t count = row != nullptr ? static_cast<int32_t>(std::trunc(row->skill_opt2)) : 0;
    return std::max(count, 1);
}

float TaserTower::stunDuration() const {
    return data.Get(STAT::Stun);
}
