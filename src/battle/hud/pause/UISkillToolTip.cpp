// UI::UISkillToolTip: showing and hiding the skill box.
#include "battle/hud/pause/UISkillToolTip.h"

#include "data/tables/UserSkill.h"
#include "ui/text/UIText.h"
#include "ui/toggle/ActiveToggler.h"

namespace UI {

void UISkillToolTip::Activate(const std::string& id) {
    const Tables::UserSkill::Data* row = Tables::UserSkill::Get(id);  // a miss is logged by the table
    if (row == nullptr) {
        Show(false);
        return;
    }
    if (txtName) txtName->SetText(row->GetName());
    if (txtDesc) txtDesc->SetText(row->GetDesc());
    Show(true);
}

bool UISkillToolTip::IsShowing() const {
    const ActiveToggler* box = toggler.Get();
    return box != nullptr && box->_toggle;
}

void UISkillToolTip::Show(bool isOn) {
    ActiveToggler* box = toggler.Get();
    if (box == nullptr) return;
    // Applied even when the state stays, so a box left visible by its layout hides too.
    box->_toggle = isOn;
    box->Apply();
}

}  // namespace UI
