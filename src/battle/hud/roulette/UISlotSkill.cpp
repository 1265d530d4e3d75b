// UI::UISlotSkill: picture and level of one skill.
#include "battle/hud/roulette/UISlotSkill.h"

#include "battle/hud/roulette/SkillPopupKit.h"
#include "engine/ui/Image.h"
#include "foundation/StringEx.h"
#include "ui/text/UIText.h"

namespace UI {

void UISlotSkill::Refresh(const std::string& skillId, int32_t lv) {
    if (engine::Image* image = icon.Get()) image->SetSprite(SkillPopupKit::Sprite(skillId));
    if (UIText* label = txtLv.Get()) label->SetText(StringEx::ToLv(lv));
}

}  // namespace UI
