// RewardTemplates: the layouts of the reward display (Pop_OpenReward) and of the reward slot
// (UISlotReward), built in code as the game's other screens are.
#pragma once

#include "app/TemplateRegistry.h"

namespace UI {

class RewardTemplates {
public:
    static TemplateRegistry::List List();
};

}  // namespace UI
