// HUDTemplates: the unit HUD's templates (bars, badges, sell control, log line, damage text, pops)
// and the binding of the "HUD" and "UIPop" pools to their element kinds.
#pragma once

#include "app/TemplateRegistry.h"
#include "engine/core/Templates.h"

class HUDTemplates {
public:
    // Every element lives under this folder; the pools find them by object name.
    static constexpr const char* kFolder = "Prefabs/UI/HUD/";

    // "HPBar", "HPBarTrap", "SPBarTrap", "HUDLog", "HUDMergeLv", "HUDTrapSelector", "HUDTrapSell",
    // "HUDMergeArrow", "UIDamage" and the pops "UIPopMana", "UIPopTakeEffectSkill", "UIPopKey",
    // "UIPopMergeLv".
    static TemplateRegistry::List List();
    // Registers List(); throws TemplateRegistryError.
    static void Register(engine::Templates& store);
    // Binds "HUD" to UI::HUD with HUDFactory::Create and "UIPop" to UI::UIPop (start-up, once).
    static bool BindPools();
};
