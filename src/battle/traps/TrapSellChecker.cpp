// TrapSellChecker: a tap on the trap goes to the battle rules.
#include "battle/traps/TrapSellChecker.h"

#include "battle/traps/Trap.h"
#include "battle/world/Logic_Stage.h"

bool TrapSellChecker::OnEnter() {
    if (Trap* owner = trap_.Get()) Logic_Stage::In()->TouchTrap(owner);
    return true;
}
