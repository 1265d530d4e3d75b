// Fsm::Skill: a skill animation of an active, back to Idle when it completes.
#pragma once

#include "battle/world/Fsm/FSMState.h"

namespace Fsm {

class Skill : public FSMState {
protected:
    // Plays skill_B for a SkillData whose skillIdx is not 0, else skill_A, looped as the record
    // says (once without a record); the end of its first pass ends the state in Idle. A monster of
    // the crowd-control-immune grade refuses crowd control until the state is left.
    void DoEnter(int32_t trackIndex) override;
    // Crowd control lands again.
    void DoExit() override;
};

}  // namespace Fsm
