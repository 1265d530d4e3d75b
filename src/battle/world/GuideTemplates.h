// GuideTemplates: the templates of what follows a dragged card (the range circle of an instant
// card and the card ghost) and the binding of the range guide's pool, registered at start-up with
// the other subsystems' lists.
#pragma once

#include "app/TemplateRegistry.h"

class GuideTemplates {
public:
    static constexpr const char* GUIDE_RANGE = "Prefabs/Battle/Guide/GuideRange";
    static constexpr const char* CARD_GHOST = "Prefabs/UI/HUD/CardGhost";  // an element of the "HUD" pool
    // The range circle's diameter in units: a range scales it.
    static constexpr float kRangeDiameter = 1.0f;

    static TemplateRegistry::List List();
    // Binds "POOL_OBJ_GuideRange" to the guides.
    static void BindPools();
};
