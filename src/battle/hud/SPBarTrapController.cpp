// UI::SPBarTrapController: a trap's charge bar, for traps that wear out over several uses.
#include "battle/hud/SPBarTrapController.h"

#include "battle/hud/HUDTake.h"
#include "battle/hud/SPBarTrap.h"
#include "battle/traps/Trap.h"
#include "data/tables/CardStat.h"

namespace UI {

// A copy holds no element of its own: it takes one when its unit activates.
SPBarTrapController::SPBarTrapController(const SPBarTrapController& other)
    : engine::Component(other), isShow(other.isShow), trap_(other.trap_) {}

namespace {
// The card's own stat list names MaxAp (a trap that only gains uses through merges has none).
bool CardHasMaxAp(const std::string& cardId) {
    const Tables::CardStat::Data* row = Tables::CardStat::Get(cardId);
    return row != nullptr && row->stats.Contains(STAT::MaxAp);
}
}  // namespace

Trap* SPBarTrapController::trap() const {
    return trap_.Get();
}

void SPBarTrapController::Activate(Trap* owner) {
    trap_ = owner;
    if (owner != nullptr && owner->data.Get(STAT::MaxAp) > 1.0f && CardHasMaxAp(owner->data.cardId)) {
        if (!bar) bar = TakeHUD<SPBarTrap>("SPBarTrap");
        if (SPBarTrap* taken = bar.Get()) taken->Activate(&Tf());
        isShow = true;
    } else {
        isShow = false;
    }
}

void SPBarTrapController::UpdateBar(float cur, float max) {
    SPBarTrap* taken = bar.Get();
    if (taken != nullptr && isShow) taken->UpdateBar(cur, max);
}

void SPBarTrapController::DeActivate() {
    if (SPBarTrap* taken = bar.Get()) taken->Recycle();
    bar = nullptr;
}

}  // namespace UI
