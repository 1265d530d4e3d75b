// HUDFactory: the create function of the "HUD" pool: a template instance whose root carries a
// UI::HUD, initialised once.
#pragma once

#include <string>

#include "app/GameFactory.h"
#include "app/Velmora/PoolingSystem/PoolParam.h"

namespace UI {
class HUD;
}

class HUDFactory : public GameFactory {
public:
    // A new instance of the template with no parent and its HUD's Init; none when the template is
    // missing or has no HUD (logged, nothing left behind). The pool passes no parameter.
    static UI::HUD* Create(const std::string& prefabName, const Velmora::PoolingSystem::PoolParam& param);
};
