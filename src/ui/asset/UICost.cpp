// The upgrade cost widget.
#include "ui/asset/UICost.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/text/RichTxt.h"

namespace UI {

// Fills an upgrade cost widget from the amount owned and the price. Each Refresh overload works in
// the same two steps: it moves the bar to cur / cost if the bar's object is active, then ShowCost
// swaps between the price and the max-level text. OnCreate makes the choice between bar and icon
// background once from isSlider; later refreshes look at the bar object itself, so changing the
// flag afterwards has no effect on them.
void UICost::OnCreate() {
    if (engine::Image* fill = imgFill.Get()) fill->SetColor(fillColor);
    if (engine::Slider* bar = slider.Get()) bar->Owner()->SetActive(isSlider);
    if (engine::Image* back = imgResBack.Get()) back->SetEnabled(!isSlider);
}

bool UICost::SliderShown() const {
    const engine::Slider* bar = slider.Get();
    return bar != nullptr && bar->Owner()->ActiveSelf();
}

void UICost::SetProgress(float value) {
    if (engine::Slider* bar = slider.Get()) bar->SetValue(value);
}

void UICost::ShowCost(bool isMax, std::string_view costText, std::string_view Max) {
    engine::Text* maxLabel = txtMaxLv.Get();
    RichTxt* costLabel = txtCost.Get();
    if (maxLabel != nullptr) maxLabel->SetEnabled(isMax);
    if (isMax) {
        if (maxLabel != nullptr) maxLabel->SetText(std::string(Max));
        // The two labels are hidden differently: the max-level text only by its enabled flag, the
        // cost label by switching off its whole object.
        if (costLabel != nullptr) costLabel->Owner()->SetActive(false);
        return;
    }
    // A widget that showed the max level before (a reused slot) shows its cost again.
    if (costLabel != nullptr) {
        costLabel->Owner()->SetActive(true);
        costLabel->SetText(costText);
    }
}

void UICost::Refresh(bool isMax, float cur, float cost, std::string_view Max) {
    // The ratio is not clamped here: 30 of 120 gives 0.25, 150 of 100 passes 1.5 to the slider.
    // The zero test keeps a zero cost from being divided by.
    if (SliderShown()) SetProgress(cur == 0.0f || cost == 0.0f ? 0.0f : cur / cost);
    // With isMax the cost is not formatted; ShowCost returns before it reads costText, so an empty
    // string will do.
    ShowCost(isMax, isMax ? std::string() : engine::FormatNumber(cost), Max);
}

void UICost::Refresh(bool isMax, double cur, double cost, std::string_view Max) {
    if (SliderShown()) SetProgress(cur == 0.0 || cost == 0.0 ? 0.0f : static_cast<float>(cur / cost));
    ShowCost(isMax, isMax ? std::string() : engine::FormatNumber(cost), Max);
}

void UICost::Refresh(bool isMax, const BigNum& cur, const BigNum& cost, std::string_view Max) {
    if (SliderShown())
        SetProgress(cur.Equals(BigNum::zero) || cost.Equals(BigNum::zero) ? 0.0f
                                                                          : static_cast<float>(cur / cost));
    ShowCost(isMax, isMax ? std::string() : cost.ToString(), Max);
}

void UICost::Refresh(bool isMax, int32_t cur, int32_t cost, std::string_view Max) {
    // A fraction of the bar, not a whole-number quotient.
    if (SliderShown())
        SetProgress(cur == 0 || cost == 0 ? 0.0f : static_cast<float>(cur) / static_cast<float>(cost));
    ShowCost(isMax, isMax ? std::string() : std::to_string(cost), Max);
}

}  // namespace UI
