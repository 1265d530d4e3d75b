// RewardTemplates: the layouts of the reward display (Pop_OpenReward), the lucky box game
// (Pop_LuckyBox) and their slots (UISlotReward, UISlotLuckyBox), built in code as the game's other
// screens are.
#pragma once

#include "app/TemplateRegistry.h"

namespace UI {

class RewardTemplates {
public:
    static TemplateRegistry::List List();
};

}  // namespace UI
