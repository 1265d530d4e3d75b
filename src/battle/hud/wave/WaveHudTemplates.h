// WaveHudTemplates: the template of the flying experience token and the binding of its pool,
// registered at start-up with the other subsystems' lists.
#pragma once

#include "app/TemplateRegistry.h"

class WaveHudTemplates {
public:
    static constexpr const char* UITOKEN = "Prefabs/UI/UIToken";

    static TemplateRegistry::List List();
    // Binds "POOL_OBJ_UIToken" to UI::UIToken.
    static void BindPools();
};
