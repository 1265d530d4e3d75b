// HUDTrapSell: the sell button of a touched trap.
#pragma once

#include "battle/hud/HUD.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

class Trap;

class HUDTrapSell : public UI::HUD {
public:
    HUDTrapSell() = default;
    HUDTrapSell(const HUDTrapSell& other);

    engine::Ref<engine::Object> holder;
    engine::Ref<engine::Button> btnTrash;  // bound to OnBtnTrash when the element is created
    engine::Ref<Trap> trap;

    void OnCreate() override;

    void SetTrap(Trap* owner);
    // Forgets the trap.
    void DeActivate() override;
    // The sell button: sells the bound trap through the battle rules.
    void OnBtnTrash();

    void SetShown(bool isOn);
    bool IsShown() const;
};
