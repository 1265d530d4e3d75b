// Pop labels: taken from the "UIPop" pool, shown as given, risen and faded, and back in the pool
// exactly once, whether they finish on their own or the stage's end recycles them.
#include <gtest/gtest.h>

#include <string>

#include "app/OutPoolMan.h"
#include "battle/hud/UIPop.h"
#include "battle/hud/UIPopKey.h"
#include "battle/hud/UIPopMana.h"
#include "battle/hud/UIPopMergeLv.h"
#include "battle/hud/UIPopTakeEffectSkill.h"
#include "battle/hud/unit/HudTestWorld.h"

namespace {

using hudtest::HudWorld;
using UI::PopKind;

// Takes pop labels through GenPop, steps game time and compares the pool's idle count, the number
// of pops still out and what the label shows along the way. One parameterised body covers the
// three text pops; the other tests cover reuse, recycling before the fade is over, the merge-level
// pop and a destroyed pool. The fixture preloads two instances of each kind, and the expected
// counts and the reuse test depend on that number.
constexpr engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};

class UIPopTest : public HudWorld {
protected:
    // Text pops and the merge-level pop each declare their own holder, so both casts are tried.
    // Another kind gives null, and the tests use the result without checking it.
    static engine::Object* Holder(UI::UIPop* pop) {
        if (auto* text = dynamic_cast<UI::UIPopText*>(pop)) return text->holder.Get();
        if (auto* level = dynamic_cast<UI::UIPopMergeLv*>(pop)) return level->holder.Get();
        return nullptr;
    }
    static engine::CanvasGroup* Group(UI::UIPop* pop) {
        if (auto* text = dynamic_cast<UI::UIPopText*>(pop)) return text->cg.Get();
        if (auto* level = dynamic_cast<UI::UIPopMergeLv*>(pop)) return level->cg.Get();
        return nullptr;
    }
};

// Both times run from the take, not one after the other: a key pop has risen at 1.0 s and is gone
// at 1.5 s. Keep moveTime above 0.05 and fadeTime no lower than moveTime, or the steps computed
// from them could turn negative.
struct TextPopCase {
    PopKind kind;
    float rise;      // units
    float moveTime;  // seconds
    float fadeTime;  // seconds
};

class TextPops : public UIPopTest, public ::testing::WithParamInterface<TextPopCase> {};

TEST_P(TextPops, ShowTheContentRiseFadeAndReturnOnce) {
    const TextPopCase c = GetParam();
    // The enum's name is also the template name in the pool, so it serves as the key for the idle
    // counts.
    const std::string name(engine::EnumName(c.kind));
    UI::UIPop* pop = UI::UIPop::GenPop(c.kind, "+5", kGreen, glm::vec3(0.0f));
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->Owner()->Name(), name);
    EXPECT_EQ(IdlePops(name), hudtest::kPreload - 1u);
    EXPECT_EQ(OutPoolMan::In()->Count(), 1u);

    auto* text = dynamic_cast<UI::UIPopText*>(pop);
    ASSERT_NE(text, nullptr);
    engine::Text* label = nullptr;
    if (auto* mana = dynamic_cast<UI::UIPopMana*>(pop)) label = mana->txtAmount.Get();
    if (auto* key = dynamic_cast<UI::UIPopKey*>(pop)) label = key->txtContent.Get();
    if (auto* skill = dynamic_cast<UI::UIPopTakeEffectSkill*>(pop)) label = skill->txtContent.Get();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), "+5") << "the content as given: one plus sign";
    EXPECT_EQ(label->GetColor(), kGreen);
    EXPECT_FLOAT_EQ(Group(pop)->Alpha(), 1.0f);

    // Stops 0.05 s before the rise ends, then 0.05 s after the fade ends: 0.95 + 0.6 = 1.55 s for
    // the key pop, 1.45 + 0.1 = 1.55 s for the mana pop.
    StepSeconds(c.moveTime - 0.05);
    EXPECT_NEAR(Holder(pop)->Tf().LocalPosition().y, c.rise, 0.01f * c.rise) << "out-quint: nearly there";
    EXPECT_TRUE(pop->Owner()->ActiveSelf());
    StepSeconds(c.fadeTime - c.moveTime + 0.1);
    EXPECT_FALSE(pop->Owner()->ActiveSelf());
    EXPECT_EQ(IdlePops(name), static_cast<size_t>(hudtest::kPreload));
    EXPECT_EQ(OutPoolMan::In()->Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(UIPopTest, TextPops,
                         ::testing::Values(TextPopCase{PopKind::UIPopKey, 80.0f, 1.0f, 1.5f},
                                           TextPopCase{PopKind::UIPopMana, 120.0f, 1.5f, 1.5f},
                                           TextPopCase{PopKind::UIPopTakeEffectSkill, 120.0f, 1.0f, 1.5f}));

TEST_F(UIPopTest, ReusedPopStartsAgainFromTheBottomAndOpaque) {
    // Two pops out, then both back: the next take reuses the first, which must restart whole.
    UI::UIPop* first = UI::UIPop::GenPop(PopKind::UIPopKey, "+1", kGreen, glm::vec3(0.0f));
    // Empties the pool of its second preload. Were that one still idle, the next take could hand
    // it out instead of the first.
    UI::UIPop::GenPop(PopKind::UIPopKey, "+1", kGreen, glm::vec3(0.0f));
    StepSeconds(1.6);
    ASSERT_EQ(IdlePops("UIPopKey"), static_cast<size_t>(hudtest::kPreload));
    UI::UIPop* again = UI::UIPop::GenPop(PopKind::UIPopKey, "+1", kGreen, glm::vec3(0.0f));
    // Without the same instance the two checks below would prove nothing, since a fresh pop starts
    // opaque and at the bottom anyway.
    ASSERT_EQ(again, first);
    EXPECT_FLOAT_EQ(Group(again)->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(Holder(again)->Tf().LocalPosition().y, 0.0f);
}

TEST_F(UIPopTest, StageEndRecyclesPopsStillOutAndTheirFadeDoesNotRecycleThemAgain) {
    UI::UIPop::GenPop(PopKind::UIPopMana, "+3", kGreen, glm::vec3(0.0f));
    UI::UIPopMergeLv::GenPop(PopKind::UIPopMergeLv, 2, glm::vec3(0.0f));
    ASSERT_EQ(OutPoolMan::In()->Count(), 2u);
    StepSeconds(0.5);
    // At 0.5 s both pops are in mid-animation: the mana pop would end at 1.5 s, the merge-level
    // pop at 1 s.
    OutPoolMan::In()->Clear();
    EXPECT_EQ(IdlePops("UIPopMana"), static_cast<size_t>(hudtest::kPreload));
    EXPECT_EQ(IdlePops("UIPopMergeLv"), static_cast<size_t>(hudtest::kPreload));
    StepSeconds(2.0);  // past the fades that were running
    // Still two of each: a fade that recycled its pop again would push the count to three or leave
    // an error line.
    EXPECT_EQ(IdlePops("UIPopMana"), static_cast<size_t>(hudtest::kPreload));
    EXPECT_EQ(IdlePops("UIPopMergeLv"), static_cast<size_t>(hudtest::kPreload));
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(UIPopTest, MergeLevelPopShowsItsTextOnlyAtTheHighestLevel) {
    for (int32_t level : {1, 2, 3}) {
        SCOPED_TRACE(level);
        UI::UIPopMergeLv* pop = UI::UIPopMergeLv::GenPop(PopKind::UIPopMergeLv, level, glm::vec3(0.0f));
        ASSERT_NE(pop, nullptr);
        EXPECT_FLOAT_EQ(pop->txtLv->GetColor().a, level == 3 ? 1.0f : 0.0f);
        // 0.95 s and then 0.1 s pass the 1 s end, so each level's pop is back before the next is
        // taken.
        StepSeconds(UI::UIPopMergeLv::kMoveTime - 0.05);
        EXPECT_TRUE(pop->Owner()->ActiveSelf());
        EXPECT_GT(pop->holder->Tf().LocalPosition().y, 0.9f * pop->moveYPos);
        StepSeconds(0.1);
        EXPECT_FALSE(pop->Owner()->ActiveSelf()) << "rise and fade both end after 1 s";
    }
    EXPECT_EQ(OutPoolMan::In()->Count(), 0u);
}

TEST_F(UIPopTest, WithoutItsPoolAPopIsNoneAndNothingBreaks) {
    ASSERT_TRUE(Velmora::PoolingSystem::PoolMan::In()->Destroy<UI::UIPop>(PoolFactory::UIPOP));
    EXPECT_EQ(UI::UIPop::GenPop(PopKind::UIPopKey, "+1", kGreen, glm::vec3(0.0f)), nullptr);
    EXPECT_EQ(UI::UIPopMergeLv::GenPop(PopKind::UIPopMergeLv, 1, glm::vec3(0.0f)), nullptr);
    // A take that fails must not be counted as a pop that is out.
    EXPECT_EQ(OutPoolMan::In()->Count(), 0u);
}

}  // namespace
