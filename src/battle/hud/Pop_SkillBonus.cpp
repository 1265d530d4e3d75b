// UI::Pop_SkillBonus: the roulette's opening.
#include "battle/hud/Pop_SkillBonus.h"

#include "foundation/LogEx.h"

namespace UI {

UIObject* Pop_SkillBonus::Open() {
    UIObject* opened = UIObject::OpenWith<UIObject>(UIID::Pop_SkillBonus, nullptr);
    if (opened == nullptr) LogEx::W(Log::Stage, "Pop_SkillBonus: the skill roulette is not there yet");
    return opened;
}

}  // namespace UI
