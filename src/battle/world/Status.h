// Status: a monster's condition flags. Its states set a flag on entry and clear it on exit; the
// rest of the battle reads them.
#pragma once

class Status {
public:
    bool isLive = true;
    bool isStun = false;
    bool isFrozen = false;
    bool isDisappear = false;
    bool isKnockback = false;
    bool isJumping = false;
    bool isDying = false;
    bool isFlyaway = false;
    bool isDigging = false;
    bool isCCImmune = false;

    // Every flag back to its start value.
    void Reset() { *this = Status(); }

    bool IsTargetable() const { return isLive && !isDisappear; }
    // Dying and crowd-control immunity do not block a decision.
    bool IsAIJudgePossible() const {
        return isLive && !isStun && !isFrozen && !isDisappear && !isKnockback && !isJumping && !isFlyaway &&
               !isDigging;
    }
};
