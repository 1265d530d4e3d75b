// The steps the combat, crowd-control, treasure and end states share: the crowd-control immunity of
// high-grade monsters, the count-down of a timed record, and the monster's effects renderer.
#pragma once

#include "battle/world/Fsm/StateSteps.h"
#include "foundation/LogEx.h"

class FxRenderer;
class Monster;

namespace Fsm {
class FSMState;
}

namespace Fsm::steps {

// The monster's grade reaches the rules' actionCCimmuneGrade, so crowd control is refused while it
// attacks or uses a skill. False (logged) without the monster's row or the rules.
bool IsCCImmuneGrade(const Monster* monster);
// The state is still the monster's current one: a completion that arrives after the state was
// left ends nothing.
bool IsCurrent(const Monster* monster, const FSMState* state);
// Lowers a record's duration by this frame's game time; true once it is at or below 0.
bool CountDown(float& duration);
// The monster's effects renderer (on its object or a child); null when it has none.
FxRenderer* Fx(const Monster* monster);

// The step of the crowd-control states: charge, then count the record's duration down (seconds of
// scaled game time, kept in the record itself); Idle, without look, once it is spent or when the
// state has no record to count, so a bad request cannot hold the monster.
template <class Record>
void CountDownStep(Monster* owner, Record* record) {
    if (owner == nullptr) return;
    Charge(owner);
    if (record == nullptr || CountDown(record->duration)) EndInIdle(owner, false);
}

// Logs a state entered without the record it reads.
inline void CheckRecord(const void* record, const char* state) {
    if (record == nullptr) LogEx::E(Log::AI, "{0}: entered without its record", state);
}

}  // namespace Fsm::steps
