// The template of the focus popup, for the start-up registration of screen templates.
#pragma once

#include "app/TemplateRegistry.h"

namespace UI {

class BlindFocusTemplates {
public:
    // "UI/Game/Pop_BlindFocus".
    static TemplateRegistry::List List();
};

}  // namespace UI
