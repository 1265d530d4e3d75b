// The hit-point bars of monsters and traps: when they show, when they fade, how the fills trail,
// and that the controllers take one bar per activation and give it back.
#include <gtest/gtest.h>

#include "battle/hud/HPBar.h"
#include "battle/hud/HPBarController.h"
#include "battle/hud/HPBarTrap.h"
#include "battle/hud/HPBarTrapController.h"
#include "battle/hud/unit/HudTestWorld.h"

namespace {

using hudtest::HudWorld;

class HPBarTest : public HudWorld {
protected:
    HPBarTest() {
        unit = engine::Object::Create("unit");
        monsterBar = unit->AddComponent<UI::HPBarController>();
        trapBar = unit->AddComponent<UI::HPBarTrapController>();
    }
    static float Front(const UI::HPBar& bar) { return bar.front->FillAmount(); }
    static float Back(const UI::HPBar& bar) { return bar.back->FillAmount(); }

    engine::Object* unit = nullptr;
    UI::HPBarController* monsterBar = nullptr;
    UI::HPBarTrapController* trapBar = nullptr;
};

TEST_F(HPBarTest, MonsterBarIsTakenOncePerActivationAndGivenBack) {
    monsterBar->Activate();
    monsterBar->Activate();
    ASSERT_NE(monsterBar->bar(), nullptr);
    EXPECT_EQ(IdleHud("HPBar"), hudtest::kPreload - 1u);
    EXPECT_EQ(monsterBar->bar()->follow->Target(), &unit->Tf());
    EXPECT_FLOAT_EQ(monsterBar->bar()->alpha(), 0.0f) << "hidden until its first change";

    monsterBar->DeActivate();
    EXPECT_EQ(monsterBar->bar(), nullptr);
    EXPECT_EQ(IdleHud("HPBar"), static_cast<size_t>(hudtest::kPreload));
    // Without a bar every call is ignored.
    monsterBar->ShowHPBar(0.5f);
    monsterBar->CloseHpBar(0.5f);
    monsterBar->HideHpBar();
    monsterBar->DeActivate();
    EXPECT_EQ(IdleHud("HPBar"), static_cast<size_t>(hudtest::kPreload));
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(HPBarTest, MonsterBarShowsOnEveryChangeAndFadesTwoSecondsLater) {
    monsterBar->Activate();
    UI::HPBar& bar = *monsterBar->bar();
    monsterBar->ShowHPBar(0.6f);
    EXPECT_FLOAT_EQ(bar.alpha(), 1.0f);

    StepSeconds(0.3);
    // The front fill leads, the back fill trails it: a short strip shows the hit.
    EXPECT_LT(Front(bar), 0.7f);
    EXPECT_GT(Back(bar), Front(bar));
    StepSeconds(0.5);
    EXPECT_NEAR(Front(bar), 0.6f, 1e-4f);
    EXPECT_NEAR(Back(bar), 0.6f, 1e-4f);

    StepSeconds(1.1);  // 1.9 s after the change
    EXPECT_FLOAT_EQ(bar.alpha(), 1.0f);
    monsterBar->ShowHPBar(0.4f);  // a new change restarts the wait
    StepSeconds(1.9);
    EXPECT_FLOAT_EQ(bar.alpha(), 1.0f);
    // The second change starts from the first one's value, not from full.
    EXPECT_NEAR(Front(bar), 0.4f, 1e-4f);
    StepSeconds(0.35);  // 2.25 s: the 0.2 s fade is over
    EXPECT_FLOAT_EQ(bar.alpha(), 0.0f);
}

TEST_F(HPBarTest, ReusedMonsterBarStartsFullAndHidden) {
    // A second monster holds the other idle bar, so the first monster gets its own bar back.
    auto* other = engine::Object::Create("other")->AddComponent<UI::HPBarController>();
    monsterBar->Activate();
    other->Activate();
    UI::HPBar* used = monsterBar->bar();
    monsterBar->ShowHPBar(0.1f);
    StepSeconds(0.2);  // the fills are mid-way
    monsterBar->DeActivate();
    monsterBar->Activate();
    ASSERT_EQ(monsterBar->bar(), used);
    UI::HPBar& bar = *used;
    EXPECT_FLOAT_EQ(bar.alpha(), 0.0f);
    EXPECT_FLOAT_EQ(Front(bar), 1.0f);
    EXPECT_FLOAT_EQ(Back(bar), 1.0f);
    StepSeconds(2.5);  // the tweens of the former life must not move the reused bar
    EXPECT_FLOAT_EQ(Front(bar), 1.0f);
    EXPECT_FLOAT_EQ(Back(bar), 1.0f);
    EXPECT_FLOAT_EQ(bar.alpha(), 0.0f);
}

// The trap bar against the show ratio of 30 %: above it a change fades out 2.5 s later (2 s wait,
// 0.5 s fade); at or below it the bar stays; closing the sell HUD hides it only from 30 % up.
struct TrapBarCase {
    float ratio;
    bool fadesAfterChange;
    bool closeHides;
};

class TrapBarVisibility : public HPBarTest, public ::testing::WithParamInterface<TrapBarCase> {};

TEST_P(TrapBarVisibility, AroundTheShowRatio) {
    const TrapBarCase c = GetParam();
    trapBar->Activate(1.0f);
    ASSERT_NE(trapBar->bar.Get(), nullptr);
    UI::HPBarTrap& bar = *trapBar->bar.Get();
    EXPECT_FLOAT_EQ(bar.hpShowingLeft(), 0.3f);
    EXPECT_FLOAT_EQ(bar.alpha(), 0.0f);

    trapBar->UpdateBar(c.ratio);
    EXPECT_FLOAT_EQ(bar.alpha(), 1.0f);
    StepSeconds(2.2);
    EXPECT_GT(bar.alpha(), 0.0f) << "still shown while the fade runs";
    StepSeconds(0.35);
    EXPECT_EQ(bar.alpha() == 0.0f, c.fadesAfterChange);

    trapBar->ToggleHpBar(true, c.ratio);  // the sell HUD opens
    EXPECT_FLOAT_EQ(bar.alpha(), 1.0f);
    EXPECT_FLOAT_EQ(bar.front->FillAmount(), c.ratio);
    StepSeconds(3.0);
    EXPECT_FLOAT_EQ(bar.alpha(), 1.0f) << "a selected trap keeps its bar";
    trapBar->ToggleHpBar(false, c.ratio);  // and closes
    EXPECT_EQ(bar.alpha() == 0.0f, c.closeHides);
}

INSTANTIATE_TEST_SUITE_P(HPBarTest, TrapBarVisibility,
                         ::testing::Values(TrapBarCase{0.5f, true, true}, TrapBarCase{0.3f, false, true},
                                           TrapBarCase{0.2f, false, false}));

TEST_F(HPBarTest, TrapBarFadeAlreadyRunningGoesOnAfterADropBelowTheRatio) {
    trapBar->Activate(1.0f);
    UI::HPBarTrap& bar = *trapBar->bar.Get();
    trapBar->UpdateBar(0.5f);
    StepSeconds(1.0);
    trapBar->UpdateBar(0.2f);  // starts no fade, but does not stop the one pending
    StepSeconds(1.7);          // 2.7 s after the first change
    EXPECT_FLOAT_EQ(bar.alpha(), 0.0f);
}

TEST_F(HPBarTest, TrapBarControllerIgnoresCallsWithoutABarAndGivesItBack) {
    trapBar->UpdateBar(0.5f);
    trapBar->ToggleHpBar(true, 0.5f);
    trapBar->Activate(1.0f);
    trapBar->Activate(1.0f);
    EXPECT_EQ(IdleHud("HPBarTrap"), hudtest::kPreload - 1u);
    trapBar->DeActivate();
    EXPECT_EQ(trapBar->bar.Get(), nullptr);
    EXPECT_EQ(IdleHud("HPBarTrap"), static_cast<size_t>(hudtest::kPreload));
    EXPECT_EQ(Errors(), 0u);
}

}  // namespace
