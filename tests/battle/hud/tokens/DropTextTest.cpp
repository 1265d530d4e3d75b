// The rising mana and gold texts: amount and colour of a gain, a reused mana text restarting its
// rise, fade and icon punch from their beginnings with the same tweens, and the return to the pool.
#include <gtest/gtest.h>

#include <string>

#include "app/ResourceMan.h"
#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolBindings.h"
#include "app/pools/PoolFactory.h"
#include "app/pools/PoolPlan.h"
#include "battle/hud/HUD.h"
#include "battle/hud/HUDTemplates.h"
#include "battle/hud/UIDropMana.h"
#include "battle/hud/tokens/TokenTemplates.h"
#include "battle/hud/tokens/UIDropGold.h"
#include "battle/world/DropTemplates.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Tweens.h"

namespace {

// Takes mana and gold texts from a real HUD pool and checks what they show, how they move and that
// they return. Gen fetches a text, ties it to a target and starts its tweens; the text goes back
// by Recycle or by itself when its time is up. The pool manager is shared between tests, so the
// fixture fills it on entry and empties it on exit. This small preload also bounds how many calls
// it takes to meet a given text again.
constexpr int kPreload = 2;

class DropTextTest : public ::testing::Test {
protected:
    // The order matters: templates are registered before the prefabs are loaded, and the pools are
    // bound and the manager initialised before the plan is filled.
    DropTextTest() {
        engine::Templates& store = engine::Templates::Get();
        for (const TemplateRegistry::List& list : {DropTemplates::List(), TokenTemplates::List()})
            for (const TemplateRegistry::Entry& entry : list)
                store.Register(entry.name, entry.builder);  // already there from another test: kept
        ResourceMan::In()->LoadAllPrefabs("Prefabs/UI/HUD");
        PoolBindings::Clear();
        EXPECT_TRUE(HUDTemplates::BindPools());
        Velmora::PoolingSystem::PoolMan::In()->Init();
        PoolPlan hud{PoolFactory::HUD, "UI.HUD", {}};
        for (const char* name : {UI::UIDropMana::kTemplate, UI::UIDropGold::kTemplate})
            hud.preloads.push_back({name, std::nullopt, kPreload});
        // Two templates with two instances each make four, so a template that could not be built
        // shows up here and not as a null text later.
        EXPECT_EQ(PoolFactory::Fill({hud}), hud.InstanceCount());
        target = engine::Object::Create("monster");
    }
    ~DropTextTest() override {
        Velmora::PoolingSystem::PoolMan::In()->DestroyAll();
    }

    // A missing pool counts as 0 idle texts, the same as a pool that has handed out all of them.
    static size_t Idle(const std::string& name) {
        auto* pool = Velmora::PoolingSystem::PoolMan::In()->FindPool<UI::HUD>(PoolFactory::HUD);
        return pool != nullptr ? pool->QueueCount(name) : 0;
    }
    static float Rise(const UI::UIDropMana& text) { return text.holder->Tf().LocalPosition().y; }
    static float IconScale(const UI::UIDropMana& text) { return text.icon->Owner()->Tf().LocalScale().x; }

    engine::testing::Harness harness;
    engine::Object* target = nullptr;
};

TEST_F(DropTextTest, AGainShowsPlusTheAmountGreenWithABonusAndWhiteWithout) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing; each one
        // fixes its own overload of Gen.
        UI::UIDropMana* (*gen)(engine::Transform*);
        const char* text;
        engine::Color color;
    };
    // The type of the third argument picks the overload. A bool only chooses the colour, so 7
    // stays "+ 7"; an int is added to the amount, so 5 and 2 also read "+ 7", and an added 0
    // leaves "+ 5" in white.
    const Case cases[] = {
        {"7 with a bonus", [](engine::Transform* t) { return UI::UIDropMana::Gen(t, 7, true); }, "+ 7",
         engine::Color::Green()},
        {"7 without", [](engine::Transform* t) { return UI::UIDropMana::Gen(t, 7, false); }, "+ 7",
         engine::Color::White()},
        {"5 and 2 added", [](engine::Transform* t) { return UI::UIDropMana::Gen(t, 5, 2); }, "+ 7",
         engine::Color::Green()},
        {"5 and none added", [](engine::Transform* t) { return UI::UIDropMana::Gen(t, 5, 0); }, "+ 5",
         engine::Color::White()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI::UIDropMana* text = c.gen(&target->Tf());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->txtAmount->GetText(), c.text);
        EXPECT_EQ(text->txtAmount->GetColor(), c.color);
        EXPECT_EQ(text->follow->Target(), &target->Tf());
        // Handed back after each case, as there are four cases and only two preloaded texts.
        text->Recycle();
    }
}

TEST_F(DropTextTest, AReusedManaTextRestartsItsRiseFadeAndPunchFromTheBeginning) {
    UI::UIDropMana* text = UI::UIDropMana::Gen(&target->Tf(), 3, false);
    ASSERT_NE(text, nullptr);
    // The handles are kept to compare identity later: a restart must reuse these tweens and not
    // build new ones.
    const engine::Tween rise = text->holderTweener();
    const engine::Tween fade = text->cgTweener();
    const engine::Tween punch = text->iconTweener();
    harness.StepSeconds(1.0);
    EXPECT_GT(Rise(*text), 0.9f * UI::UIDropMana::kRise);
    EXPECT_LT(text->cg->Alpha(), 0.9f);

    text->Recycle();
    UI::UIDropMana* again = nullptr;
    // The pool may hand out the other idle text first. With two preloaded, two calls are enough to
    // reach the recycled one.
    for (int i = 0; i < kPreload && again != text; ++i)
        again = UI::UIDropMana::Gen(&target->Tf(), 4, true);
    ASSERT_EQ(again, text) << "the pool gave the first text back";
    EXPECT_TRUE(text->holderTweener() == rise && text->cgTweener() == fade && text->iconTweener() == punch)
        << "the same three tweens, restarted";
    // Checked before any frame is stepped, so the reset has to happen in Gen itself; otherwise the
    // text would flash at its old height and alpha.
    EXPECT_FLOAT_EQ(Rise(*text), 0.0f);
    EXPECT_FLOAT_EQ(text->cg->Alpha(), 1.0f);
    harness.StepSeconds(0.05);
    EXPECT_FLOAT_EQ(IconScale(*text), 1.0f) << "the punch keeps its 0.1 s delay";
    harness.StepSeconds(0.2);
    EXPECT_NE(IconScale(*text), 1.0f);
    EXPECT_GT(Rise(*text), 0.0f);
    // At 0.25 s the rise must be below the 90% it had passed after 1 s, which shows that it
    // started over.
    EXPECT_LT(Rise(*text), 0.9f * UI::UIDropMana::kRise);

    harness.StepSeconds(1.3);  // 1.55 s since the reuse
    EXPECT_FALSE(text->Owner()->ActiveSelf()) << "back in the pool after its 1.5 s";
    // Both texts are idle again, including the other one if the loop above had to take it.
    EXPECT_EQ(Idle(UI::UIDropMana::kTemplate), static_cast<size_t>(kPreload));
}

TEST_F(DropTextTest, TweensKilledWithEveryOtherAtAStagesEndAreBuiltAgainOnTheNextShow) {
    UI::UIDropMana* text = UI::UIDropMana::Gen(&target->Tf(), 3, false);
    ASSERT_NE(text, nullptr);
    // Longer than the text's 1.5 s, so it has returned to the pool by itself before its tweens are
    // killed.
    harness.StepSeconds(1.6);
    engine::Tweens::KillAll();  // the stage's end
    EXPECT_FALSE(text->holderTweener().IsActive());
    UI::UIDropMana* again = nullptr;
    for (int i = 0; i < kPreload && again != text; ++i)
        again = UI::UIDropMana::Gen(&target->Tf(), 4, true);
    ASSERT_EQ(again, text);
    // The old handles are dead and cannot be restarted, so active ones here mean that showing the
    // text built new tweens.
    EXPECT_TRUE(text->holderTweener().IsActive() && text->cgTweener().IsActive() && text->iconTweener().IsActive());
    harness.StepSeconds(0.5);
    EXPECT_GT(Rise(*text), 0.5f * UI::UIDropMana::kRise);
    EXPECT_LT(text->cg->Alpha(), 1.0f);
}

TEST_F(DropTextTest, AReusedGoldTextRisesFromTheBottomAgainFullyShown) {
    UI::UIDropGold* text = UI::UIDropGold::Gen(&target->Tf(), 30);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->txtAmount->GetText(), "+ 30");
    harness.StepSeconds(1.6);
    EXPECT_FALSE(text->Owner()->ActiveSelf());
    // The finished text keeps its raised position while idle, so the next show has to put it back
    // to 0.
    EXPECT_NEAR(text->holder->Tf().LocalPosition().y, UI::UIDropGold::kRise, 0.5f);

    // Gen's steps are done by hand on this very text, so the check does not depend on which idle
    // one the pool would hand out.
    text->Owner()->SetActive(true);
    text->Activate(&target->Tf());
    text->Show(12);
    EXPECT_EQ(text->txtAmount->GetText(), "+ 12");
    EXPECT_FLOAT_EQ(text->holder->Tf().LocalPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(text->cg->Alpha(), 1.0f);
    harness.StepSeconds(0.5);
    EXPECT_GT(text->holder->Tf().LocalPosition().y, 0.0f);
}

}  // namespace
