// UI::UIPopMana: the pop label of mana gained (the caller passes "+" and the amount).
#pragma once

#include "battle/hud/UIPop.h"

namespace UI {

class UIPopMana : public UIPopText {
public:
    UIPopMana() = default;
    UIPopMana(const UIPopMana& other) : UIPopText(other), txtAmount(other.txtAmount) {}

    engine::Ref<engine::Text> txtAmount;

protected:
    float Rise() const override { return 120.0f; }
    float MoveTime() const override { return 1.5f; }
    float FadeTime() const override { return 1.5f; }
    engine::Text* ContentText() const override { return txtAmount.Get(); }
};

}  // namespace UI
