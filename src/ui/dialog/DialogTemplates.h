// The dialog box template, for the start-up registration of screen templates.
#pragma once

#include "app/TemplateRegistry.h"

namespace UI {

class DialogTemplates {
public:
    // "UI/Common/DialogBox".
    static TemplateRegistry::List List();
};

}  // namespace UI
