// The pause popup's screen template and its skill entry's list-slot template.
#pragma once

#include "app/TemplateRegistry.h"

namespace UI {

class PauseTemplates {
public:
    static constexpr const char* kSlotFolder = "Prefabs/UI/Slot/";

    // "UI/Game/Pop_Pause" and "Prefabs/UI/Slot/UISlotSkillPause".
    static TemplateRegistry::List List();
};

}  // namespace UI
