// The charge (use) bar of traps that wear out: which traps get one, and its segments and fill.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/hud/SPBarTrap.h"
#include "battle/hud/SPBarTrapController.h"
#include "battle/hud/unit/HudTestWorld.h"
#include "battle/traps/Trap.h"
#include "data/rules/TrapStat.h"

namespace {

using hudtest::HudWorld;

// Builds a trap by hand, hangs a charge bar controller below it and drives the controller through
// Activate, UpdateBar and DeActivate. The tests then read the bar's segments and fill, and the
// pool's idle count shows whether the bar was given back.
class ChargeBarTest : public HudWorld {
protected:
    // A bare trap of the card with the given uses; the card rows of the fixture: "c002" lists
    // MaxAp among its own stats, "c001" does not.
    Trap* MakeTrap(const std::string& cardId, float maxAp, float ap) {
        auto* trap = engine::Object::Create("trap")->AddComponent<Trap>();
        trap->data.cardId = cardId;
        // Both stats are listed here whatever the card, so a trap of "c001" also holds a MaxAp
        // value. What sets the two cards apart is the card row alone.
        trap->data.stats = std::make_shared<TrapStat>(std::vector<STAT>{STAT::Ap, STAT::MaxAp}, nullptr);
        trap->data.Set(STAT::MaxAp, maxAp);
        trap->data.Set(STAT::Ap, ap);
        return trap;
    }
    UI::SPBarTrapController* Controller(Trap* trap) {
        return engine::Object::Create("spBar", trap->cGameObj())->AddComponent<UI::SPBarTrapController>();
    }
    // Counts a slot only if its object still exists, is visible through all its parents and hangs
    // directly below the bar's holder. A reference to a destroyed object tests false and adds 0.
    static size_t ActiveSegments(const UI::SPBarTrap& bar) {
        size_t count = 0;
        for (const engine::Ref<engine::Object>& slot : bar.slots)
            count += slot && slot->ActiveInHierarchy() && slot->Parent() == bar.holder.Get() ? 1 : 0;
        return count;
    }
};

TEST_F(ChargeBarTest, OnlyTrapsWithMoreThanOneUseOfTheirOwnGetABar) {
    struct Case {
        const char* cardId;
        float maxAp;
        bool shown;
    };
    // One use or none gives no bar, and three uses give none either when the card does not list
    // MaxAp itself.
    for (const Case& c :
         {Case{"c002", 3, true}, Case{"c002", 1, false}, Case{"c002", 0, false}, Case{"c001", 3, false}}) {
        SCOPED_TRACE(std::string(c.cardId) + " MaxAp " + std::to_string(c.maxAp));
        Trap* trap = MakeTrap(c.cardId, c.maxAp, c.maxAp);
        UI::SPBarTrapController* controller = Controller(trap);
        controller->Activate(trap);
        EXPECT_EQ(controller->isShow, c.shown);
        EXPECT_EQ(controller->bar.Get() != nullptr, c.shown);
        // The controller is bound to its trap even when the trap gets no bar.
        EXPECT_EQ(controller->trap(), trap);
        controller->UpdateBar(1, c.maxAp);  // ignored without a shown bar
        controller->DeActivate();
        // Holds for every case: a shown bar has been returned, and a trap without one took nothing
        // from the pool.
        EXPECT_EQ(IdleHud("SPBarTrap"), static_cast<size_t>(hudtest::kPreload));
    }
}

TEST_F(ChargeBarTest, ThreeUsesWithTwoLeftShowThreeSegmentsFilledTwoThirds) {
    Trap* trap = MakeTrap("c002", 3, 2);
    UI::SPBarTrapController* controller = Controller(trap);
    controller->Activate(trap);
    // Has to follow Activate, since the controller ignores updates until it has a bar.
    controller->UpdateBar(trap->data.Get(STAT::Ap), trap->data.Get(STAT::MaxAp));
    ASSERT_NE(controller->bar.Get(), nullptr);
    UI::SPBarTrap& bar = *controller->bar.Get();
    EXPECT_EQ(bar.slots.size(), 3u);
    EXPECT_EQ(ActiveSegments(bar), 3u);
    // The fill is uses left over the maximum, here 2 / 3, while the segments count the maximum.
    EXPECT_NEAR(bar.bar->FillAmount(), 2.0f / 3.0f, 1e-6f);
    EXPECT_FALSE(bar.pfSlot->ActiveSelf()) << "the segment template itself stays hidden";
}

TEST_F(ChargeBarTest, EachUpdateRebuildsTheSegmentsAndAMaximumBelowOneChangesNothing) {
    Trap* trap = MakeTrap("c002", 3, 3);
    UI::SPBarTrapController* controller = Controller(trap);
    controller->Activate(trap);
    UI::SPBarTrap& bar = *controller->bar.Get();
    controller->UpdateBar(3, 3);
    // Copies the references, not the segments, so each one can be asked later whether its object
    // is still there.
    std::vector<engine::Ref<engine::Object>> first = bar.slots;
    // The maximum of 2.5 makes 2 segments, but the fill divides by the unrounded value: 1 / 2.5 =
    // 0.4, not 1 / 2.
    controller->UpdateBar(1, 2.5f);  // a fractional maximum makes whole segments only
    EXPECT_EQ(bar.slots.size(), 2u);
    EXPECT_NEAR(bar.bar->FillAmount(), 0.4f, 1e-6f);
    // The slot list changes within the call; the frame lets the destruction of the old objects
    // take effect.
    harness.StepFrames(1);
    for (const engine::Ref<engine::Object>& old : first)
        EXPECT_FALSE(old) << "the former segments are destroyed";
    EXPECT_EQ(bar.holder->ChildCount(), 2u);

    // Neither part is touched: going through with the update would have set the fill to 0 / 0.5 =
    // 0.
    controller->UpdateBar(0, 0.5f);
    EXPECT_EQ(bar.slots.size(), 2u);
    EXPECT_NEAR(bar.bar->FillAmount(), 0.4f, 1e-6f);
}

}  // namespace
