// S_ToggleButtonGroup: a radio-style row of toggle buttons, one selected at a time.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/toggle/S_ToggleButton.h"

class S_ToggleButtonGroup : public engine::Component {
public:
    std::vector<engine::Ref<S_ToggleButton>> buttons;
    engine::Ref<S_ToggleButton> btn_On_AtStart;

    // A click on button i calls the handler with i, then selects button i.
    void SetButtonAction(std::function<void(int)> onToggleButton);
    void SetActiveTarget(int target);

    // The first time it is enabled: every button off, then the start button (or the first one) on.
    void OnEnable() override;

private:
    bool enabledOnce = false;
};
