// The fixture of the unit HUD tests: the design tables (the trap-bar show ratio set to 30 %), the
// HUD templates registered and loaded, and the "HUD" and "UIPop" pools filled with two of each
// element, with no stage (elements sit at the scene root).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/ResourceMan.h"
#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolBindings.h"
#include "app/pools/PoolFactory.h"
#include "battle/hud/HUD.h"
#include "battle/hud/HUDTemplates.h"
#include "battle/hud/UIPop.h"
#include "data/tables/Rules.h"
#include "data/tables/TableMan.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/testing/Harness.h"
#include "support/GameWorld.h"

namespace hudtest {

inline constexpr const char* kElements[] = {"HPBar",       "HPBarTrap",     "SPBarTrap",
                                            "HUDLog",      "HUDMergeLv",    "HUDTrapSelector",
                                            "HUDTrapSell", "HUDMergeArrow", "UIDamage"};
inline constexpr const char* kPops[] = {"UIPopMana", "UIPopTakeEffectSkill", "UIPopKey", "UIPopMergeLv"};
inline constexpr int kPreload = 2;

class HudWorld : public gametest::GameWorld<gametest::ShippedTables> {
protected:
    HudWorld() {
        const_cast<Tables::Rules::Data&>(Tables::Rules::Db().data).trapHpBarShowRatio = 30;
        for (const TemplateRegistry::Entry& entry : HUDTemplates::List())
            engine::Templates::Get().Register(entry.name,
                                              entry.builder);  // already there from another test: kept
        ResourceMan::In()->LoadAllPrefabs("Prefabs/UI/HUD");
        PoolBindings::Clear();
        EXPECT_TRUE(HUDTemplates::BindPools());
        Velmora::PoolingSystem::PoolMan::In()->Init();
        PoolPlan hud{PoolFactory::HUD, "UI.HUD", {}};
        for (const char* name : kElements)
            hud.preloads.push_back({name, std::nullopt, kPreload});
        PoolPlan pops{PoolFactory::UIPOP, "UI.UIPop", {}};
        for (const char* name : kPops)
            pops.preloads.push_back({name, std::nullopt, kPreload});
        EXPECT_EQ(PoolFactory::Fill({hud, pops}), hud.InstanceCount() + pops.InstanceCount());
    }

    static size_t IdleHud(const std::string& name) {
        auto* pool = Velmora::PoolingSystem::PoolMan::In()->FindPool<UI::HUD>(PoolFactory::HUD);
        return pool != nullptr ? pool->QueueCount(name) : 0;
    }
    static size_t IdlePops(const std::string& name) {
        auto* pool = Velmora::PoolingSystem::PoolMan::In()->FindPool<UI::UIPop>(PoolFactory::UIPOP);
        return pool != nullptr ? pool->QueueCount(name) : 0;
    }
    // Whole frames of game time (the harness steps 1/60 s).
    void StepSeconds(double seconds) { harness.StepSeconds(seconds); }
    // Error lines but those of the merge-level icons, which the fixture has no atlas for.
    size_t Errors() {
        return harness.LogLines().Count(engine::LogLevel::Error) -
               harness.LogLines().Count(engine::LogLevel::Error, "UI_trapMgLv_");
    }

};

}  // namespace hudtest
