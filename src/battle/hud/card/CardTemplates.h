// CardTemplates: the templates of the hand's trap card, the trash can and the panel under the hand,
// and the binding of the "Card" pool. (The drag ghost is laid out with the drag guides.)
#pragma once

#include "app/TemplateRegistry.h"

class CardTemplates {
public:
    static constexpr const char* CARD_TRAP = "Prefabs/UI/Card/CardTrap";
    static constexpr const char* TRASH_CAN = "Prefabs/UI/Card/UITrashCan";
    static constexpr const char* HAND_PANEL = "Prefabs/UI/Card/UIHandPanController";

    static TemplateRegistry::List List();
    // Binds "Card" to UI::Card, made by CardFactory (start-up, once).
    static bool BindPools();
};
