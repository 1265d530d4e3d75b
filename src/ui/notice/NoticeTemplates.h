// The templates of the notice, the countdown notice, the alert and the short message, for the
// start-up registration of screen templates.
#pragma once

#include "app/TemplateRegistry.h"

namespace UI {

class NoticeTemplates {
public:
    // "UI/Game/Pop_Notice", "UI/Game/Pop_NoticeDelay", "UI/Game/Pop_Alert", "UI/Common/ShortMsg".
    static TemplateRegistry::List List();
};

}  // namespace UI
