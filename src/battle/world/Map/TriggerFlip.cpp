// TriggerFlip: turning monsters at a floor end.
#include "battle/world/Map/TriggerFlip.h"

#include "battle/world/AIEntity.h"
#include "battle/world/Controller/MonsterBodyController.h"
#include "battle/world/Controller/MovementController.h"
#include "battle/world/Fsm/StateSteps.h"
#include "battle/world/Monster.h"
#include "engine/physics/Collider.h"
#include "foundation/GTools.h"

// Turns a monster that enters the area when it faces against sendDir. The trigger filters by tag
// and component, then Flip checks the monster's state and facing, stops its push, sets the new
// direction and puts its state machine into Idle.
void TriggerFlip::OnTriggerEnter(engine::Collider& other) {
    if (!GTools::IsCol(&other, "Monster")) return;
    if (Monster* monster = other.Owner()->GetComponent<Monster>()) Flip(monster);
}

void TriggerFlip::Flip(Monster* monster) const {
    if (monster == nullptr || !monster->IsActivating()) return;
    AIEntity* ai = monster->ai.Get();
    // A monster being moved between floors keeps the heading of that move.
    if (ai == nullptr || ai->IsCurrentState(Fsm::State::Transport) ||
        ai->IsCurrentState(Fsm::State::VerticalMove))
        return;
    const bool facingRight = monster->IsFacingRight();
    int32_t dir = 0;
    // With sendDir left, a monster facing right gets -1; one already facing left keeps 0 and is
    // left alone below.
    if (sendDir == SendDir::left && facingRight) dir = -1;
    if (sendDir == SendDir::right && !facingRight) dir = +1;
    if (dir == 0) return;
    if (MonsterBodyController* body = Fsm::steps::Body(monster)) body->SetHorizontalForce(0.0f);
    if (Controller::MovementController* movement = Fsm::steps::Movement(monster)) movement->SetDir(dir);
    if (ai->fsm != nullptr) ai->fsm->Transition(Fsm::State::Idle, nullptr, false);
}
