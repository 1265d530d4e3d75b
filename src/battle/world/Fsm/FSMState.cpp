// FSMState's binding to its monster and its clock.
#include "battle/world/Fsm/FSMState.h"

#include "battle/world/Monster.h"
#include "engine/core/Time.h"

namespace Fsm {

void FSMState::Init(Monster* owner, State id) {
    monster_ = owner;
    stateID = id;
    DoInit();
}

Monster* FSMState::monster() const {
    return static_cast<Monster*>(monster_.Get());
}

float FSMState::Now() {
    return static_cast<float>(engine::Time::Elapsed());
}

float FSMState::elapsedTime() const {
    return Now() - startTime;
}

}  // namespace Fsm
