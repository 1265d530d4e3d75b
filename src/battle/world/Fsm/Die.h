// Fsm::Die: the monster's death. It never ends by itself: the stage clears the monster.
#pragma once

#include <cstdint>

#include "battle/world/Fsm/FSMState.h"
#include "engine/routine/Routine.h"

namespace Fsm {

class Die : public FSMState {
public:
    // Seconds of scaled game time a monster other than a boss fades out while its die animation
    // loops.
    static constexpr float kFadeTime = 0.5f;
    // Seconds of scaled game time after which a death is cleared even when neither the boss's
    // die animation nor the fade has reported its end (a missing animation or drawing), so the
    // end of a stage, which waits for every dying monster, cannot hang. It exceeds the fade and
    // the longest die animation shipped (1.6 s).
    static constexpr float kClearBound = 3.0f;

    // This entry has been cleared (or none has started).
    bool IsCleared() const { return cleared_; }

protected:
    // Marks the monster dying. A boss plays die once, any other monster plays it looped and fades
    // out over kFadeTime; the end of either clears the monster, and so does kClearBound. Then a
    // carried treasure is dropped where the monster is and its behaviour forgets it.
    void DoEnter(int32_t trackIndex) override;
    // Completes a running fade while the monster still exists, which clears it at once.
    void DoExit() override;

private:
    // Once per entry: the dying mark is cleared and the stage manager recycles the monster, takes
    // it off the stage and recounts the dying monsters. A call for an earlier entry does nothing.
    void Clear(uint32_t entry);
    static engine::Routine ClearWithinBound(Die* state, uint32_t entry);

    uint32_t entry_ = 0;  // counts the entries, so a late completion of an earlier death is ignored
    bool cleared_ = true;
};

}  // namespace Fsm
