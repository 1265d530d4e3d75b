// HUDTrapSelector: the selection frame around a touched trap.
#pragma once

#include "battle/hud/HUD.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class HUDTrapSelector : public UI::HUD {
public:
    HUDTrapSelector() = default;
    HUDTrapSelector(const HUDTrapSelector& other) : UI::HUD(other), holder(other.holder) {}

    engine::Ref<engine::Object> holder;

    void SetShown(bool isOn);
    bool IsShown() const;
};
