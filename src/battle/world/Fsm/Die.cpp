// Fsm::Die: the death of a monster, up to its clearing by the stage.
#include "battle/world/Fsm/Die.h"

#include "battle/world/AIEntity.h"
#include "battle/world/Fsm/StateSteps.h"
#include "battle/world/Monster.h"
#include "battle/world/StageMan.h"
#include "battle/world/Treasure.h"
#include "data/tables/TrapEnums.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "foundation/LogEx.h"

namespace Fsm {

// Carries a monster's death from the dying mark to its hand-over to the stage manager. Entry
// numbers the death, then starts the animation, a fade for monsters other than bosses, and a timed
// bound. The first of these to finish gets through Clear; later ones find the entry cleared or
// superseded and change nothing.
void Die::DoEnter(int32_t /*trackIndex*/) {
    Monster* owner = monster();
    if (owner == nullptr) return;
    const uint32_t entry = ++entry_;
    cleared_ = false;
    if (Status* status = steps::StatusOf(owner)) status->isDying = true;

    AIEntity* ai = steps::AI(owner);
    engine::Ref<AIEntity> alive = ai;
    // The completion can arrive after the monster is gone, so it checks the behaviour's reference
    // before it touches this state.
    auto clear = [this, alive, entry] {
        if (alive.Get() != nullptr) Clear(entry);
    };
    const Tables::Monster::Data* row = owner->tbl();
    const bool isBoss = row != nullptr && row->GetGradeToEnum() == MonsterGrade::boss;
    if (isBoss) {
        steps::Play(owner, MonsterAnimKind::die, false, clear);
    } else {
        steps::Play(owner, MonsterAnimKind::die, true);
        if (RenderEntity* render = steps::Render(owner)) render->Fade(false, kFadeTime, clear, 0.0f);
    }
    // A late wake-up of the bound after the clear finds this entry cleared and does nothing.
    if (ai != nullptr && !cleared_) ai->StartRoutine(ClearWithinBound(this, entry));

    // Dropped before the killing hit shows its death effect, where the carrier is.
    if (ai != nullptr) {
        if (Treasure* treasure = ai->GetCarriedTreasure()) {
            treasure->Drop(owner);
            ai->DropTreasure();
        }
    }
}

engine::Routine Die::ClearWithinBound(Die* state, uint32_t entry) {
    co_await engine::wait::Seconds(kClearBound);
    // Warns only when the bound is what ends the death. An entry already cleared, or replaced by a
    // newer one, passes silently and Clear ignores it too.
    if (!state->cleared_ && state->entry_ == entry) {
        const Monster* owner = state->monster();
        LogEx::W(Log::AI, "Die: {0} cleared after {1} s without the end of its death",
                 owner != nullptr ? owner->id : "?", kClearBound);
    }
    state->Clear(entry);
}

void Die::Clear(uint32_t entry) {
    // If the monster dies a second time, entry_ is 2, and a wake-up still holding 1 returns here
    // without clearing the new death.
    if (cleared_ || entry != entry_) return;
    // Set before the stage manager is called, so a completion triggered from inside that call
    // returns at the check above.
    cleared_ = true;
    Monster* owner = monster();
    if (owner == nullptr) return;
    if (Status* status = steps::StatusOf(owner)) status->isDying = false;
    if (StageMan* stageMan = StageMan::In()) {
        stageMan->OnMonsterDieClear(owner);
    } else {
        LogEx::E(Log::AI, "Die: no stage manager to clear {0}, recycled directly", owner->id);
        owner->Recycle();
    }
}

void Die::DoExit() {
    if (RenderEntity* render = steps::Render(monster())) render->KillFadeTween();
}

}  // namespace Fsm
