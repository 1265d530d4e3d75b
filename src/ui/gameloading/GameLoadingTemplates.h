// The loading screen's template, for the start-up registration of screen templates.
#pragma once

#include "app/TemplateRegistry.h"

namespace UI {

class GameLoadingTemplates {
public:
    // "UI/Game/GameLoading".
    static TemplateRegistry::List List();
};

}  // namespace UI
