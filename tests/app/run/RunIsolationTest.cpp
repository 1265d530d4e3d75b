// Whole-run state belongs to its runtime: what one run changes (the speed step, a loaded table, a
// manager made, a report written) is gone when the next runtime starts in the same process.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/run/RunPlan.h"
#include "battle/hud/roulette/ForcedSpeed.h"
#include "battle/world/BattleReport.h"
#include "battle/world/GTimer.h"
#include "data/save/LocalData.h"
#include "data/tables/Stage.h"
#include "data/tables/TableMan.h"
#include "engine/io/Resources.h"
#include "engine/testing/Harness.h"
#include "foundation/ExtentionMethod.h"
#include "ui/AndroidBack.h"
#include "ui/badge/NotifierMan.h"

namespace {

// One piece of whole-run state: how a run changes it, and whether a run finds it as a new run does.
struct Probe {
    const char* name;
    std::function<void()> change;
    std::function<bool()> fresh;
};

std::vector<Probe> Probes() {
    return {
        {"speed step", [] { GTimer::In()->SetMode(SpeedMode::x0, true); },
         [] { return GTimer::speed == 1.0f; }},
        {"forced speed", [] { UI::ForcedSpeed::Hold(SpeedMode::x0); },
         [] { return UI::ForcedSpeed::Holders() == 0 && UI::ForcedSpeed::Kept() == SpeedMode::x1; }},
        {"loaded tables",
         [] {
             Tables::TableMan::Load(Tables::RefKind::Client, false);
             ASSERT_TRUE(Tables::Stage::isLoaded());
         },
         [] {
             return !Tables::Stage::isLoaded() &&
                    Tables::TableMan::Get(Tables::TableKind::Stage) == nullptr;
         }},
        {"save manager", [] { LocalData::In().Open("UserData"); }, [] { return !LocalData::HasInstance(); }},
        {"notifier manager", [] { UI::NotifierMan::In().onRefresh = [](const std::string&) {}; },
         [] { return !UI::NotifierMan::In().onRefresh; }},
        {"run plan", [] { RunPlan::Current().stageId = "normal_1_1"; },
         [] { return !RunPlan::Current().PlaysStage(); }},
        {"battle report",
         [] {
             BattleReport::Begin("normal_1_1");
             BattleReport::CountBuild();
             BattleReport::End("Win", 3, 5);
             BattleReport::OnFinished() = [] {};
         },
         [] {
             return !BattleReport::Current().HasEnded() && BattleReport::Current().trapsBuilt == 0 &&
                    !BattleReport::OnFinished();
         }},
        {"back-key stack", [] { AndroidBack::Push(AndroidBack::Handler([] {})); },
         [] { return AndroidBack::count() == 0; }},
    };
}

TEST(RunIsolationTest, ASecondRuntimeFindsNothingTheFirstChanged) {
    engine::Resources::SetRootOverride(engine::testing::FixturesDir() / "tables");
    {
        engine::testing::Harness first;
        for (const Probe& probe : Probes()) {
            SCOPED_TRACE(probe.name);
            ASSERT_TRUE(probe.fresh()) << "a new run";
            probe.change();
            EXPECT_FALSE(probe.fresh()) << "the change shows within its run";
        }
    }
    {
        engine::testing::Harness second;
        for (const Probe& probe : Probes()) {
            SCOPED_TRACE(probe.name);
            EXPECT_TRUE(probe.fresh()) << "left over from the first run";
        }
    }
    engine::Resources::SetRootOverride(std::nullopt);
}

// The collection generator starts each run from that run's seed (the harness fixes one), not where
// the last run stopped.
TEST(RunIsolationTest, EachRunDrawsTheSameFromTheSameSeed) {
    std::vector<uint32_t> draws;
    for (int run = 0; run < 2; ++run) {
        engine::testing::Harness harness;
        draws.push_back(ExtentionMethod::Generator().NextBits());
        ExtentionMethod::Generator().NextBits();  // the first run draws more than it reports
    }
    EXPECT_EQ(draws[0], draws[1]);
}

}  // namespace
