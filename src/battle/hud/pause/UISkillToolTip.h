// UI::UISkillToolTip: the pause popup's box with the name and description of the tapped skill.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace UI {

class ActiveToggler;
class UIText;

class UISkillToolTip : public engine::Component {
public:
    engine::Ref<ActiveToggler> toggler;  // shows or hides the box
    engine::Ref<UIText> txtName;
    engine::Ref<UIText> txtDesc;

    void OnOpen() { Show(false); }
    void OnClose() {}
    void DeActivate() { Show(false); }
    // Shows the box with the skill's name and description (a skill without a row is logged and
    // hides it).
    void Activate(const std::string& id);
    bool IsShowing() const;

private:
    void Show(bool isOn);
};

}  // namespace UI
