// UI::HUDMergeController: the merge badge over a trap while a merging card hovers its tile.
#include "battle/hud/HUDMergeController.h"

#include "battle/hud/HPBarTrapController.h"
#include "battle/hud/HUDMergeLv.h"
#include "battle/hud/HUDTake.h"
#include "battle/traps/Trap.h"
#include "battle/traps/TrapHudEntity.h"

namespace UI {

// A copy holds no element of its own: it takes one when its unit activates.
HUDMergeController::HUDMergeController(const HUDMergeController& other)
    : engine::Component(other), trap_(other.trap_) {}

namespace {
HPBarTrapController* TrapBar(Trap* trap) {
    TrapHudEntity* hud = trap != nullptr ? trap->hud.Get() : nullptr;
    return hud != nullptr ? hud->hpBar.Get() : nullptr;
}
}  // namespace

Trap* HUDMergeController::trap() const {
    return trap_.Get();
}

void HUDMergeController::Init(Trap* owner) {
    trap_ = owner;
}

void HUDMergeController::Fin() {
    trap_ = nullptr;
}

void HUDMergeController::Toggle(bool isOn) {
    Trap* owner = trap_.Get();
    if (owner == nullptr) return;
    if (isOn) {
        if (!mergeLv) mergeLv = TakeHUD<HUDMergeLv>("HUDMergeLv");
        if (HUDMergeLv* badge = mergeLv.Get()) {
            TrapHudEntity* hud = owner->hud.Get();
            badge->Activate(hud != nullptr ? hud->Anchor(hud->mgLvPivot) : owner->cTrf());
            badge->SetLv(owner->data.mgLv);
        }
    } else {
        DeActivate();
    }
    if (HPBarTrapController* bar = TrapBar(owner)) bar->ToggleHpBar(isOn, owner->data.HpRatio());
}

void HUDMergeController::DeActivate() {
    if (HUDMergeLv* badge = mergeLv.Get()) badge->Recycle();
    mergeLv = nullptr;
}

}  // namespace UI
