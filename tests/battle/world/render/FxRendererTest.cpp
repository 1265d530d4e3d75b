// The effects that stay on a monster: one stun and one poison effect at most, each replaced rather
// than doubled and following the head-up anchor at the row's effect size; the deactivation that
// takes the stun effect; and the death and burning effects of a hit type.
#include "battle/world/FxRenderer.h"

#include <gtest/gtest.h>

#include <string>

#include "battle/world/render/RenderTestKit.h"

namespace {

using rendertest::Rig;

class MonsterFxTest : public rendertest::RenderWorld {
protected:
    static void ExpectAt(const ParticleFx& fx, const engine::Transform& anchor) {
        const glm::vec3 at = fx.position();
        const glm::vec3 want = anchor.Position();
        EXPECT_NEAR(at.x, want.x, 1e-4f);
        EXPECT_NEAR(at.y, want.y, 1e-4f);
    }
};

TEST_F(MonsterFxTest, AStunIsReplacedNeverDoubledAndFollowsTheHeadUpAnchor) {
    Rig rig = Make("m111");  // effect size 1.4
    rig.fx->ToggleStun(true);
    ParticleFx* first = rig.fx->fxStun.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Shown("fx_mon_stun").size(), 1u);
    EXPECT_NEAR(first->localScale().x, 1.4f, 1e-4f);
    ExpectAt(*first, rig.Child("headup"));

    // A second stun while the first is shown: the first goes back, one effect stays.
    rig.fx->ToggleStun(true);
    EXPECT_TRUE(first->IsRecycled());
    ASSERT_EQ(Shown("fx_mon_stun").size(), 1u);
    ParticleFx* second = rig.fx->fxStun.Get();
    ASSERT_NE(second, nullptr);
    EXPECT_NEAR(second->localScale().x, 1.4f, 1e-4f) << "the scale does not compound on reuse";

    rig.object->Tf().SetPosition({-3.0f, controllertest::FloorY(0), 0.0f});
    harness.StepFrames(1);
    ExpectAt(*second, rig.Child("headup"));

    // Poison is held beside it, and replaced the same way.
    rig.fx->ToggleVenom(true);
    rig.fx->ToggleVenom(true);
    EXPECT_EQ(Shown("fx_mon_poison").size(), 1u);
    EXPECT_EQ(Shown("fx_mon_stun").size(), 1u);

    rig.fx->ToggleStun(false);
    EXPECT_TRUE(Shown("fx_mon_stun").empty());
    EXPECT_EQ(rig.fx->fxStun.Get(), nullptr);
    rig.fx->ToggleStun(false);  // nothing held: nothing happens
    rig.fx->ToggleVenom(false);
    EXPECT_TRUE(Shown("fx_mon_poison").empty());
}

TEST_F(MonsterFxTest, DeactivationTakesTheStunEffectAndLeavesThePoisonToItsBuff) {
    Rig rig = Make("m101");
    rig.fx->ToggleStun(true);
    rig.fx->ToggleVenom(true);
    rig.render->DeActivate();
    EXPECT_TRUE(Shown("fx_mon_stun").empty());
    EXPECT_EQ(rig.fx->fxStun.Get(), nullptr);
    EXPECT_EQ(Shown("fx_mon_poison").size(), 1u);
}

TEST_F(MonsterFxTest, HitTypesShowTheDeathAndBurningEffectsOnly) {
    struct Case {
        GD::FxType type;
        const char* shown;  // empty: no effect
        bool follows;
    };
    const Case cases[] = {{GD::FxType::death, "fx_mon_death_rare", false},
                          {GD::FxType::burning, "fx_mon_burn", true},
                          {GD::FxType::none, "", false},
                          {GD::FxType::normal, "", false},
                          {GD::FxType::ice, "", false},
                          {GD::FxType::shock, "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.type));
        Rig rig = Make("m111");
        const size_t before = EffectsOut();
        rig.fx->ShowFx(c.type);
        if (*c.shown == '\0') {
            EXPECT_EQ(EffectsOut(), before);
            continue;
        }
        const auto shown = Shown(c.shown);
        ASSERT_EQ(shown.size(), 1u);
        ExpectAt(*shown[0], rig.Child("body"));
        EXPECT_NEAR(shown[0]->localScale().x, 1.4f, 1e-4f);
        EXPECT_EQ(shown[0]->IsFollowing(), c.follows);
        shown[0]->Recycle();
    }
}

}  // namespace
