// Damage texts: shown over their target, risen and faded over 1 s, then back in the pool, and a
// text recycled early is not recycled again by its former life's timer.
#include <gtest/gtest.h>

#include "battle/hud/UIDamage.h"
#include "battle/hud/UIDamageController.h"
#include "battle/hud/unit/HudTestWorld.h"

namespace {

using hudtest::HudWorld;

class DamageTextTest : public HudWorld {
protected:
    DamageTextTest() {
        controller = engine::Object::Create("monster")->AddComponent<UI::UIDamageController>();
    }
    UI::UIDamageController* controller = nullptr;
};

TEST_F(DamageTextTest, RisesFadesAndReturnsAfterItsAnimationTime) {
    controller->ShowDamage("120");
    UI::UIDamage* text = controller->uiDamage.Get();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->txtDmg->GetText(), "120");
    EXPECT_EQ(text->txtDmg->GetColor(), engine::Color::White()) << "white when no color is given";
    EXPECT_EQ(text->follow->Target(), &controller->Tf());
    EXPECT_EQ(IdleHud("UIDamage"), hudtest::kPreload - 1u);

    StepSeconds(0.95);
    EXPECT_NEAR(text->holder->Tf().LocalPosition().y, UI::UIDamage::kRise, 0.01f * UI::UIDamage::kRise);
    EXPECT_LT(text->txtDmg->GetColor().a, 0.5f);
    EXPECT_TRUE(text->Owner()->ActiveSelf());
    StepSeconds(0.1);
    EXPECT_FALSE(text->Owner()->ActiveSelf());
    EXPECT_EQ(IdleHud("UIDamage"), static_cast<size_t>(hudtest::kPreload));

    const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    controller->ShowDamage("7", red);
    EXPECT_EQ(controller->uiDamage->txtDmg->GetColor(), red);
}

TEST_F(DamageTextTest, TextRecycledEarlyIsNotRecycledAgainByItsFormerTimer) {
    controller->ShowDamage("1");
    UI::UIDamage* first = controller->uiDamage.Get();
    StepSeconds(0.5);
    first->Recycle();             // the stage's end, say
    controller->ShowDamage("2");  // the other idle text
    controller->ShowDamage("3");  // the first one again, in its new life
    ASSERT_EQ(controller->uiDamage.Get(), first);
    EXPECT_FLOAT_EQ(first->holder->Tf().LocalPosition().y, 0.0f);
    StepSeconds(0.6);  // past the first life's end
    EXPECT_TRUE(first->Owner()->ActiveSelf());
    StepSeconds(0.5);
    EXPECT_FALSE(first->Owner()->ActiveSelf());
    EXPECT_EQ(IdleHud("UIDamage"), static_cast<size_t>(hudtest::kPreload));
}

}  // namespace
