// Fsm::Knockback: pushed back for a duration.
#pragma once

#include "battle/world/Fsm/FSMState.h"

namespace Fsm {

class Knockback : public FSMState {
public:
    // The push of the KnockbackData is spread over this many equal steps of its duration.
    static constexpr int kDivCount = 30;

protected:
    // Marks the monster knocked back, stops its walk, starts the smooth push and plays knockback
    // looped.
    void DoEnter(int32_t trackIndex) override;
    // Charges and counts the KnockbackData's duration down; Idle once it is spent.
    void DoProcess() override;
    // Clears the mark and stops the push.
    void DoExit() override;
};

}  // namespace Fsm
