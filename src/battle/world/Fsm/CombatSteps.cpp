// The steps the combat, crowd-control, treasure and end states share.
#include "battle/world/Fsm/CombatSteps.h"

#include "battle/world/AIEntity.h"
#include "battle/world/Fsm/FSM.h"
#include "battle/world/FxRenderer.h"
#include "battle/world/Monster.h"
#include "data/tables/Rules.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "foundation/LogEx.h"

namespace Fsm::steps {

// The threshold grade itself is immune. A missing monster, row or rules table counts as not
// immune.
bool IsCCImmuneGrade(const Monster* monster) {
    if (monster == nullptr) return false;
    const Tables::Monster::Data* row = monster->tbl();  // the look-up logs a missing row
    if (row == nullptr) return false;
    if (!Tables::Rules::isLoaded()) {
        LogEx::E(Log::AI, "Monster {0}: no rules table, no crowd-control immunity", monster->id);
        return false;
    }
    return row->grade >= Tables::Rules::Db().data.actionCCimmuneGrade;
}

// Compares state objects by address, so another instance of the same state class does not match.
bool IsCurrent(const Monster* monster, const FSMState* state) {
    const AIEntity* ai = monster != nullptr ? monster->ai.Get() : nullptr;
    return ai != nullptr && ai->fsm != nullptr && ai->fsm->curState == state;
}

// Reduces the caller's own variable, so call it once per frame: 0.05 with frames of 0.02 goes to
// 0.03, 0.01, then -0.01 and returns true on the third call.
bool CountDown(float& duration) {
    duration -= engine::Time::Delta();
    return duration <= 0.0f;
}

// May return null, so callers must test the result.
FxRenderer* Fx(const Monster* monster) {
    engine::Object* object = monster != nullptr ? monster->Owner() : nullptr;
    return object != nullptr ? object->GetComponentInChildren<FxRenderer>(true) : nullptr;
}

}  // namespace Fsm::steps
