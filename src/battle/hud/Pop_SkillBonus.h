// UI::Pop_SkillBonus: the skill roulette a chapter battle may offer at its start. Only its opening
// is here: the roulette itself is built with the battle HUD.
#pragma once

#include "ui/UIObject.h"

namespace UI {

class Pop_SkillBonus : public UIObject {
public:
    // Opens the roulette on the game canvas; null when it did not open (logged), which the stage
    // takes as a popup already closed.
    static UIObject* Open();
};

}  // namespace UI
