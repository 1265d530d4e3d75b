// PanelTemplates: the battle panel's screen template ("UI/Game/Pan_Stage"), laid out from the HUD
// widgets' own builders and templates.
#pragma once

#include "app/TemplateRegistry.h"

namespace UI {

class PanelTemplates {
public:
    // The panel's screen. It instantiates the card templates (hand panel, trash can) when first
    // built, so those must be registered too.
    static TemplateRegistry::List List();
};

}  // namespace UI
