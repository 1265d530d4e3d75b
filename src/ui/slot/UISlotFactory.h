// UISlotFactory: the create function of the list-slot pool ("UISlot").
#pragma once

#include <string>

#include "app/GameFactory.h"
#include "app/Velmora/PoolingSystem/PoolParam.h"

namespace UI {
class UISlot;
}

class UISlotFactory : public GameFactory {
public:
    // A new instance of the template with no parent, and its root's slot (none when it has none,
    // the instance then destroyed). The parameter is not used.
    static UI::UISlot* Create(const std::string& prefabName, const Velmora::PoolingSystem::PoolParam& param);
    // Binds the "UISlot" pool key to the slot kind and this create function (start-up, once).
    static bool Register();
};
