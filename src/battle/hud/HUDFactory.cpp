// HUDFactory: the "HUD" pool's create function.
#include "battle/hud/HUDFactory.h"

#include "battle/hud/HUD.h"

UI::HUD* HUDFactory::Create(const std::string& prefabName,
                            const Velmora::PoolingSystem::PoolParam& /*param*/) {
    UI::HUD* hud = CreateComponent<UI::HUD>(prefabName);
    if (hud != nullptr) hud->Init();
    return hud;
}
