// UI::UIPopKey: the pop label of a picked-up key ("+1").
#pragma once

#include "battle/hud/UIPop.h"

namespace UI {

// Supplies the shared text pop with its numbers and its label: the holder rises 80 units in 1
// second, and the 1.5 second fade ends the pop half a second after the rise.
class UIPopKey : public UIPopText {
public:
    UIPopKey() = default;
    UIPopKey(const UIPopKey& other) : UIPopText(other), txtContent(other.txtContent) {}

    engine::Ref<engine::Text> txtContent;

protected:
    float Rise() const override { return 80.0f; }
    float MoveTime() const override { return 1.0f; }
    float FadeTime() const override { return 1.5f; }
    engine::Text* ContentText() const override { return txtContent.Get(); }
};

}  // namespace UI
