// The developer screens' templates: the cheat slot, the two cheat popups and the configuration panel.
#pragma once

#include "app/TemplateRegistry.h"

namespace UI {

class CheatTemplates {
public:
    static constexpr const char* kSlotFolder = "Prefabs/UI/Slot/";

    // "Prefabs/UI/Slot/UISlotCheat", "UI/Game/Pop_Cheat", "UI/Game/Pop_CheatLobby", "UI/Game/Pan_Config".
    static TemplateRegistry::List List();
};

}  // namespace UI
