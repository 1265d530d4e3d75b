// The templates of the wait overlays, the blind and the input blocker, for the start-up
// registration of screen templates.
#pragma once

#include "app/TemplateRegistry.h"

namespace UI {

class LoadingTemplates {
public:
    // "UI/System/Loading", "UI/Common/Blind", "UI/Game/Pop_Block" and "UI/System/WebLoading".
    static TemplateRegistry::List List();
};

}  // namespace UI
