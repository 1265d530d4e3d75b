// UI::UIPopTakeEffectSkill: the pop label of a perk taking effect.
#pragma once

#include "battle/hud/UIPop.h"

namespace UI {

// Supplies the shared text pop with its numbers and its label: the holder rises 120 units in 1
// second, while the fade takes 1.5 seconds and then recycles the pop.
class UIPopTakeEffectSkill : public UIPopText {
public:
    UIPopTakeEffectSkill() = default;
    UIPopTakeEffectSkill(const UIPopTakeEffectSkill& other)
        : UIPopText(other), txtContent(other.txtContent) {}

    engine::Ref<engine::Text> txtContent;

protected:
    float Rise() const override { return 120.0f; }
    float MoveTime() const override { return 1.0f; }
    float FadeTime() const override { return 1.5f; }
    engine::Text* ContentText() const override { return txtContent.Get(); }
};

}  // namespace UI
