// HUDTrapSell: the sell button and the sale it asks the battle rules for.
#include "battle/hud/HUDTrapSell.h"

#include "battle/traps/Trap.h"
#include "battle/world/Logic_Stage.h"
#include "foundation/LogEx.h"

// Keeps the trap given by SetTrap until the button is pressed, then asks Logic_Stage to sell it.
// OnCreate binds the click, and DeActivate clears the trap, so a press after that only logs a
// warning.
HUDTrapSell::HUDTrapSell(const HUDTrapSell& other)
    : UI::HUD(other), holder(other.holder), btnTrash(other.btnTrash), trap(other.trap) {}

void HUDTrapSell::OnCreate() {
    UI::HUD::OnCreate();
    if (engine::Button* button = btnTrash.Get())
        button->onClick.Add(engine::Delegate<void()>(this, &HUDTrapSell::OnBtnTrash));
}

void HUDTrapSell::SetTrap(Trap* owner) {
    trap = owner;
}

// Without this a reused element would still point at the trap of its previous use.
void HUDTrapSell::DeActivate() {
    trap = nullptr;
}

void HUDTrapSell::OnBtnTrash() {
    Trap* bound = trap.Get();
    if (bound == nullptr) {
        LogEx::W(Log::Battle, "HUDTrapSell: the sell button was pressed with no trap bound");
        return;
    }
    Logic_Stage::In()->SellTrap(bound);
}

void HUDTrapSell::SetShown(bool isOn) {
    if (engine::Object* button = holder.Get()) button->SetActive(isOn);
}

bool HUDTrapSell::IsShown() const {
    const engine::Object* button = holder.Get();
    return button != nullptr && button->ActiveSelf();
}
