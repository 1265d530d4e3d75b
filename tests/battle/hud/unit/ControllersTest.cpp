// The trap-side controllers: the HUD holder's lifecycle over one trap, the sell control, the merge
// badge and the log line's developer switches.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/hud/HPBarTrap.h"
#include "battle/hud/HPBarTrapController.h"
#include "battle/hud/HUDLog.h"
#include "battle/hud/HUDLogController.h"
#include "battle/hud/HUDMergeController.h"
#include "battle/hud/HUDMergeLv.h"
#include "battle/hud/HUDTrapSelector.h"
#include "battle/hud/HUDTrapSell.h"
#include "battle/hud/HUDTrapSellController.h"
#include "battle/hud/SPBarTrapController.h"
#include "battle/hud/unit/HudTestWorld.h"
#include "battle/traps/Trap.h"
#include "battle/traps/TrapHudEntity.h"
#include "battle/world/StageBase.h"
#include "battle/world/StageMan.h"
#include "data/rules/TrapStat.h"

namespace {

using hudtest::HudWorld;

// The least a stage needs to be created: the overrides return neutral values, and the log test
// uses only the logTrap and logMonster switches of the base class.
class LogStage : public StageBase {
public:
    UI::IUIHolder* OpenUI() override { return nullptr; }
    int32_t GetMonsterLv(const std::string& /*monsterId*/) override { return 1; }
    std::string GetWaveId() override { return {}; }
    void PickOutTreasure() override {}
};

// A unit with no behaviour of its own. The log test sets its kind by hand, because the kind
// decides which switch applies.
class LogUnit : public Unit {
public:
    bool IsActivating() const override { return true; }
    bool IsFacingRight() const override { return true; }
    void Init(const std::string& /*unitId*/) override {}
};

// Builds whole traps with the HUD parts wired together, so a test can work through the HUD holder
// or call one controller directly.
class ControllersTest : public HudWorld {
protected:
    // A trap laid out like its template: the HUD holder on a child with every controller and the
    // anchors below it, bound once. Card "c002" gives it three uses of its own.
    Trap* MakeTrap(int32_t mgLv, float hpRatio) {
        engine::Object* root = engine::Object::Create("trap");
        auto* trap = root->AddComponent<Trap>();
        engine::Object* holder = engine::Object::Create("hud", root);
        holder->AddComponent<UI::HPBarTrapController>();
        holder->AddComponent<UI::SPBarTrapController>();
        holder->AddComponent<UI::HUDTrapSellController>();
        holder->AddComponent<UI::HUDLogController>();
        holder->AddComponent<UI::HUDMergeController>();
        auto* hud = holder->AddComponent<TrapHudEntity>();  // finds the controllers beside it
        // Separate anchors for the badge, the sell button and the selection frame, so the tests
        // can tell which one each element follows.
        hud->mgLvPivot = engine::Object::Create("mgLvPivot", holder);
        hud->sellBtnPivot = engine::Object::Create("sellBtnPivot", holder);
        hud->selector = engine::Object::Create("selector", holder);
        trap->hud = hud;
        trap->data.cardId = "c002";
        trap->data.mgLv = mgLv;
        trap->data.stats = std::make_shared<TrapStat>(
            std::vector<STAT>{STAT::Hp, STAT::MaxHp, STAT::Ap, STAT::MaxAp}, nullptr);
        trap->data.Set(STAT::MaxHp, 100.0f);
        // The ratio is a share of 100 points: 0.2 gives 20 hit points.
        trap->data.Set(STAT::Hp, 100.0f * hpRatio);
        trap->data.Set(STAT::MaxAp, 3.0f);
        trap->data.Set(STAT::Ap, 3.0f);
        // Comes last, when the anchors, the card and the stats are in place. It binds the
        // controllers to the trap, which the tests see before any activation.
        hud->Init(trap);
        return trap;
    }
    // Valid only for a trap from MakeTrap, which sets the reference.
    static TrapHudEntity& Hud(Trap* trap) { return *trap->hud.Get(); }
    // An element taken and not given back leaves its pool below the preloaded count, and the trace
    // names which one.
    void ExpectAllIdle() {
        for (const char* name : hudtest::kElements) {
            SCOPED_TRACE(name);
            EXPECT_EQ(IdleHud(name), static_cast<size_t>(hudtest::kPreload));
        }
    }
};

TEST_F(ControllersTest, HudHolderTakesEachElementOnActivationAndGivesEveryOneBack) {
    Trap* trap = MakeTrap(1, 1.0f);
    TrapHudEntity& hud = Hud(trap);
    EXPECT_EQ(hud.trap.Get(), trap);
    EXPECT_EQ(hud.sellController->trap(), trap);
    EXPECT_EQ(hud.mergeController->trap(), trap);

    // The second round shows that a deactivated HUD can be used again and that its first life left
    // nothing behind.
    for (int life = 0; life < 2; ++life) {
        SCOPED_TRACE(life);
        hud.Activate();
        ASSERT_NE(hud.hpBar->bar.Get(), nullptr);
        EXPECT_FLOAT_EQ(hud.hpBar->bar->alpha(), 0.0f) << "full and hidden until its first change";
        EXPECT_NE(hud.spBar->bar.Get(), nullptr);
        ASSERT_NE(hud.sellController->sell(), nullptr);
        EXPECT_EQ(hud.sellController->sell()->trap.Get(), trap);
        EXPECT_NE(hud.log->log.Get(), nullptr);
        // The merge badge is not in this list, as it is taken when it is toggled on below.
        for (const char* name : {"HPBarTrap", "SPBarTrap", "HUDTrapSelector", "HUDTrapSell", "HUDLog"})
            EXPECT_EQ(IdleHud(name), hudtest::kPreload - 1u) << name;

        // Left switched on deliberately, so that DeActivate has to return the badge as well.
        hud.mergeController->Toggle(true);
        hud.DeActivate();
        ExpectAllIdle();
    }
    // Runs after the elements are back, so only the bindings to the trap are left to look at.
    hud.Fin();
    EXPECT_EQ(hud.sellController->trap(), trap) << "the sell control's Fin keeps its binding";
    EXPECT_EQ(hud.mergeController->trap(), nullptr);
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(ControllersTest, SellControlShowsFrameAndButtonTogetherAtTheirAnchors) {
    Trap* trap = MakeTrap(1, 1.0f);
    UI::HUDTrapSellController& sell = *Hud(trap).sellController.Get();
    // This early call is not remembered: after Activate the frame and the button are still hidden.
    sell.Toggle(true);  // nothing to show yet
    sell.Activate();
    HUDTrapSelector* frame = sell.selector();
    HUDTrapSell* button = sell.sell();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(frame->IsShown());
    EXPECT_FALSE(button->IsShown());
    // The frame follows the selector anchor and the button its own pivot, although one call shows
    // both.
    EXPECT_EQ(frame->follow->Target(), &Hud(trap).selector->Tf());
    EXPECT_EQ(button->follow->Target(), &Hud(trap).sellBtnPivot->Tf());

    sell.Toggle(true);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_TRUE(button->IsShown());
    sell.Toggle(false);
    EXPECT_FALSE(frame->IsShown());
    EXPECT_FALSE(button->IsShown());

    // Deactivated while visible, so giving the elements back does not depend on hiding them first.
    sell.Toggle(true);
    sell.DeActivate();
    // The pointer taken earlier still reaches the button, which is now idle in the pool.
    EXPECT_EQ(button->trap.Get(), nullptr) << "a recycled button forgets its trap";
    EXPECT_EQ(sell.sell(), nullptr);
    // Without an activation the toggle must not fetch a button, so the pool stays full.
    sell.Toggle(true);
    EXPECT_EQ(IdleHud("HUDTrapSell"), static_cast<size_t>(hudtest::kPreload));
}

TEST_F(ControllersTest, MergeBadgeShowsTheLevelsOrTheMaxTextAndTheHpBar) {
    struct Case {
        int32_t mgLv;
        bool max;
    };
    // Levels 1 and 2 still have a next level to show; level 3 is the highest and gets the text.
    for (const Case& c : {Case{1, false}, Case{2, false}, Case{3, true}}) {
        SCOPED_TRACE(c.mgLv);
        Trap* trap = MakeTrap(c.mgLv, 1.0f);
        TrapHudEntity& hud = Hud(trap);
        hud.Activate();
        hud.mergeController->Toggle(true);
        UI::HUDMergeLv* badge = hud.mergeController->mergeLv.Get();
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->follow->Target(), &hud.mgLvPivot->Tf());
        // Exactly one of the two displays is active: the maximum text or the level icons.
        EXPECT_EQ(badge->txtMaxLv->Owner()->ActiveInHierarchy(), c.max);
        EXPECT_EQ(badge->iconBefore->Owner()->ActiveInHierarchy(), !c.max);
        EXPECT_FLOAT_EQ(hud.hpBar->bar->alpha(), 1.0f) << "hovering shows the trap's bar";

        // The trap is at full health, so its bar is hidden again at once along with the badge.
        hud.mergeController->Toggle(false);
        EXPECT_EQ(hud.mergeController->mergeLv.Get(), nullptr);
        EXPECT_FLOAT_EQ(hud.hpBar->bar->alpha(), 0.0f);
        hud.DeActivate();
    }
    ExpectAllIdle();
}

TEST_F(ControllersTest, DamagedTrapKeepsItsBarWhenTheHoverOrTheSellHudCloses) {
    // 20 of 100 hit points, low enough for the bar to stay visible without a hover.
    Trap* trap = MakeTrap(2, 0.2f);
    TrapHudEntity& hud = Hud(trap);
    hud.Activate();
    hud.hpBar->UpdateBar(0.2f);
    // Closes the bar in both ways, first through the merge hover and then through the call made
    // for the sell HUD. Neither may hide it or leave a fade pending.
    hud.mergeController->Toggle(true);
    hud.mergeController->Toggle(false);
    hud.hpBar->ToggleHpBar(true, 0.2f);
    hud.hpBar->ToggleHpBar(false, 0.2f);
    // Long enough for a delayed fade to have run its course.
    StepSeconds(3.0);
    EXPECT_FLOAT_EQ(hud.hpBar->bar->alpha(), 1.0f);
}

TEST_F(ControllersTest, LogLineFollowsTheStageSwitchOfItsUnitKind) {
    auto* stageMan = engine::Object::Create("StageMan")->AddComponent<StageMan>();
    auto* stage = stageMan->Owner()->AddComponent<LogStage>();
    // The controller is handed only the unit, so the stage with the switches is made available
    // through the stage manager.
    stageMan->stage = stage;
    struct Case {
        Unit::Kind kind;
        bool logTrap;
        bool logMonster;
        bool shown;
    };
    // Each kind answers to its own switch: a trap stays hidden with only logMonster set, and a
    // monster with only logTrap. A token stays hidden with both set.
    for (const Case& c :
         {Case{Unit::Kind::trap, true, false, true}, Case{Unit::Kind::trap, false, true, false},
          Case{Unit::Kind::monster, false, true, true}, Case{Unit::Kind::monster, true, false, false},
          Case{Unit::Kind::token, true, true, false}}) {
        SCOPED_TRACE(testing::Message() << engine::EnumName(c.kind) << " " << c.logTrap << c.logMonster);
        // The one stage serves all cases, so both switches are written anew before each
        // activation.
        stage->logTrap = c.logTrap;
        stage->logMonster = c.logMonster;
        auto* unit = engine::Object::Create("unit")->AddComponent<LogUnit>();
        unit->kind = c.kind;
        auto* controller = unit->Owner()->AddComponent<UI::HUDLogController>();
        controller->Activate(unit);
        ASSERT_NE(controller->log.Get(), nullptr);
        UI::HUDLog& line = *controller->log.Get();
        // Also leaves a text behind, which the activation below must not show again.
        line.UpdateLog("left");
        EXPECT_EQ(line.IsShown(), c.shown) << "other kinds keep the template's hidden line";
        EXPECT_EQ(line.follow->Target(), unit->cTrf());
        controller->DeActivate();
        controller->Activate(unit);
        // Read through the controller again, because the second activation may have taken a
        // different line from the pool.
        EXPECT_EQ(controller->log->txtLog->GetText(), "") << "the text is emptied on activation";
        // A direct toggle shows the line whatever the kind and the switches say, even for the
        // token.
        controller->ToggleLog(true);
        EXPECT_TRUE(controller->log->IsShown());
        controller->DeActivate();
    }
    EXPECT_EQ(IdleHud("HUDLog"), static_cast<size_t>(hudtest::kPreload));
}

}  // namespace
