// UI::HUDTrapSellController: the selection frame and sell button of a trap.
#include "battle/hud/HUDTrapSellController.h"

#include "battle/hud/HUDTake.h"
#include "battle/hud/HUDTrapSelector.h"
#include "battle/hud/HUDTrapSell.h"
#include "battle/traps/Trap.h"
#include "battle/traps/TrapHudEntity.h"

namespace UI {

// A copy holds no element of its own: it takes one when its unit activates.
HUDTrapSellController::HUDTrapSellController(const HUDTrapSellController& other)
    : engine::Component(other), trap_(other.trap_) {}

Trap* HUDTrapSellController::trap() const {
    return trap_.Get();
}
HUDTrapSelector* HUDTrapSellController::selector() const {
    return hudTrapSelector_.Get();
}
HUDTrapSell* HUDTrapSellController::sell() const {
    return hudTrapSell_.Get();
}

// Only stores the trap. A sell button already taken keeps its earlier trap until the next
// Activate.
void HUDTrapSellController::Init(Trap* owner) {
    trap_ = owner;
}

// A repeated call keeps the elements already held and only anchors and hides them again. Without a
// trap or its HUD entity, both are anchored to this component's own transform.
void HUDTrapSellController::Activate() {
    Trap* owner = trap_.Get();
    TrapHudEntity* hud = owner != nullptr ? owner->hud.Get() : nullptr;
    engine::Transform* frameAnchor = hud != nullptr ? hud->Anchor(hud->selector) : &Tf();
    engine::Transform* buttonAnchor = hud != nullptr ? hud->Anchor(hud->sellBtnPivot) : &Tf();
    if (!hudTrapSelector_) hudTrapSelector_ = TakeHUD<HUDTrapSelector>("HUDTrapSelector");
    if (HUDTrapSelector* frame = hudTrapSelector_.Get()) {
        frame->Activate(frameAnchor);
        frame->SetShown(false);
    }
    if (!hudTrapSell_) hudTrapSell_ = TakeHUD<HUDTrapSell>("HUDTrapSell");
    if (HUDTrapSell* button = hudTrapSell_.Get()) {
        // Bound before Activate, so the button already knows its trap when it becomes active.
        button->SetTrap(owner);
        button->Activate(buttonAnchor);
        button->SetShown(false);
    }
}

void HUDTrapSellController::Toggle(bool isOn) {
    HUDTrapSell* button = hudTrapSell_.Get();
    // Without a sell button the frame is left as it is too; a missing frame does not stop the
    // button.
    if (button == nullptr) return;
    if (HUDTrapSelector* frame = hudTrapSelector_.Get()) frame->SetShown(isOn);
    button->SetShown(isOn);
}

void HUDTrapSellController::DeActivate() {
    if (HUDTrapSelector* frame = hudTrapSelector_.Get()) frame->Recycle();
    if (HUDTrapSell* button = hudTrapSell_.Get()) button->Recycle();
    // Recycled elements may go to another trap, and a kept reference would let Toggle show them
    // there. Cleared references also make the next Activate take elements anew.
    hudTrapSelector_ = nullptr;
    hudTrapSell_ = nullptr;
}

}  // namespace UI
