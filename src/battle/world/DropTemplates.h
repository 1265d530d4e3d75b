// DropTemplates: the templates of a killed monster's drops (the experience token and the key), the
// rising mana text of every mana gain, and the bindings of the drop pools, registered at start-up
// with the other subsystems' lists.
#pragma once

#include "app/TemplateRegistry.h"

class DropTemplates {
public:
    static constexpr const char* TOKEN = "Prefabs/Battle/Token";
    static constexpr const char* KEY = "Prefabs/Battle/Key";
    static constexpr const char* MANA_TEXT = "Prefabs/UI/HUD/UIDropMana";  // an element of the "HUD" pool

    static TemplateRegistry::List List();
    // Binds "POOL_OBJ_Token" to the token and "POOL_OBJ_Key" to the key.
    static void BindPools();
};
