// The steps the movement states share.
#include "battle/world/Fsm/StateSteps.h"

#include "battle/world/AIEntity.h"
#include "battle/world/ControlEntity.h"
#include "battle/world/Controller/FlyController.h"
#include "battle/world/Controller/JumpController.h"
#include "battle/world/Controller/MonsterBodyController.h"
#include "battle/world/Controller/MovementController.h"
#include "battle/world/Fsm/FSM.h"
#include "battle/world/Map/FloorFinder.h"
#include "battle/world/Monster.h"
#include "battle/world/StageMan.h"
#include "data/tables/MonsterAnim.h"
#include "foundation/LogEx.h"

namespace Fsm::steps {

// These helpers walk from the monster to its parts, one null-checked link at a time, so states can
// chain them without checking the monster first. Control leads to the body, movement and jump
// parts, and the flying part hangs off movement. The action steps build on these look-ups and
// quietly do nothing when a link is absent.
AIEntity* AI(const Monster* monster) {
    return monster != nullptr ? monster->ai.Get() : nullptr;
}

ControlEntity* Control(const Monster* monster) {
    return monster != nullptr ? monster->control.Get() : nullptr;
}

MonsterBodyController* Body(const Monster* monster) {
    const ControlEntity* control = Control(monster);
    return control != nullptr ? control->bodyCon.Get() : nullptr;
}

Controller::MovementController* Movement(const Monster* monster) {
    const ControlEntity* control = Control(monster);
    return control != nullptr ? control->movement.Get() : nullptr;
}

FlyController* Fly(const Monster* monster) {
    const Controller::MovementController* movement = Movement(monster);
    return movement != nullptr ? movement->fly.Get() : nullptr;
}

JumpController* Jump(const Monster* monster) {
    const ControlEntity* control = Control(monster);
    return control != nullptr ? control->jump.Get() : nullptr;
}

RenderEntity* Render(const Monster* monster) {
    return monster != nullptr ? monster->render.Get() : nullptr;
}

Status* StatusOf(const Monster* monster) {
    return monster != nullptr ? monster->status() : nullptr;
}

FloorFinder* Floors() {
    StageMan* stageMan = StageMan::In();
    FloorFinder* finder = stageMan != nullptr ? stageMan->floorFinder.Get() : nullptr;
    // Logged on each failing call, so callers need not report it again.
    if (finder == nullptr) LogEx::E(Log::AI, "no floor finder in the scene");
    return finder;
}

void Play(Monster* monster, Tables::MonsterAnimKind kind, bool isLoop, RenderEntity::Action complete) {
    RenderEntity* render = Render(monster);
    // A non-null drawing also proves the monster non-null, which makes the dereference below
    // valid.
    if (render == nullptr) return;
    // The look-up logs a missing row.
    const Tables::MonsterAnim::Data* row = monster->tblAnim();
    const std::string* name = row != nullptr ? row->GetAniName(kind) : nullptr;
    // On these early returns complete is dropped without being run, so a state waiting for it gets
    // no call.
    if (name == nullptr) return;
    render->PlayAnimation(*name, isLoop, std::move(complete));
}

void Charge(Monster* monster) {
    if (AIEntity* ai = AI(monster)) ai->ChargingActionDelay();
}

// Reads a flag about the latest physics step, not a lasting grounded state, so the caller has to
// poll it every step. A monster without a body reports no landing.
bool Landed(const Monster* monster) {
    const MonsterBodyController* body = Body(monster);
    return body != nullptr && body->State().justGrounded;
}

void EndInIdle(Monster* monster, bool look) {
    // Keeps late callbacks and steps from changing the state of a monster that is no longer
    // activating.
    if (monster == nullptr || !monster->IsActivating()) return;
    AIEntity* ai = AI(monster);
    if (ai == nullptr || ai->fsm == nullptr) return;
    ai->fsm->Transition(State::Idle, nullptr, false);
    // Turns after the Idle request, so the facing is chosen once the machine has been asked to
    // change.
    if (look) ai->LookAtDirForCurState();
}

}  // namespace Fsm::steps
