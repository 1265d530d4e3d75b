// S_ToggleButton: one button of a radio-style row, with the objects it shows while selected.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class S_ToggleButton : public engine::Component {
public:
    using Action = std::function<void(int)>;

    engine::Ref<engine::Button> btn;
    bool isTxtFade = true;  // a template setting nothing reads
    engine::Ref<engine::Text> txt;
    std::vector<engine::Ref<engine::Object>> toggleTargets;

    // Takes the button of its own object when none is set, then adds click listeners calling
    // act_pannel(btn_index) and act_group(btn_index), each when given. Listeners are only added.
    void SetAction(Action act_pannel, Action act_group, int btn_index);
    void ActivateButton();
    void DeActivateButton();
};
