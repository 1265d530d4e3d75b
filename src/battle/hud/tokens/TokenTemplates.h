// TokenTemplates: the layouts of the rising mana and gold texts of the battle HUD.
#pragma once

#include "app/TemplateRegistry.h"

namespace engine {
class Object;
}

class TokenTemplates {
public:
    static constexpr const char* DROP_GOLD = "Prefabs/UI/HUD/UIDropGold";  // an element of the "HUD" pool

    // The mana text: a rectangle that follows its target, a rising holder with the amount and the
    // mana icon, and a canvas group that fades it.
    static void BuildDropMana(engine::Object& root);
    static void BuildDropGold(engine::Object& root);

    // The gold text (the mana text is listed with the other drops).
    static TemplateRegistry::List List();
};
