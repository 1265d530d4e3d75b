// The thorn wall: a melee strike hurts the striker back, a ranged hit does not; the wall's own
// damage handling runs in both cases.
#include "battle/traps/Blade/ThornWall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/traps/blade/BladeWorld.h"
#include "engine/physics/BoxCollider.h"

namespace {

using bladetest::SensedMonster;

// Strikes a wall built from its template and reads the outcome on both sides: the wall's Hp, state
// and recycling, and the records the monster collects. Strike builds the record that goes into
// TakeDamage, and a hit back shows up in the monster's taken list during that same call, so no
// frames are stepped. The attacker in the record decides who is hurt in return, and the range type
// decides whether anyone is.
class ThornWallTest : public bladetest::BladeWorld {
protected:
    ThornWall* MakeWall() { return Build<ThornWall>("ThornWall", "b_thornwall", {5.0f, 0.0f}); }
    static GD::DamagableData Strike(engine::Object* attacker, float damage, GD::RangeType range) {
        return GD::DamagableData::New(damage, attacker, GD::FxType::none, GD::DmgType::normal, range, "");
    }
};

TEST_F(ThornWallTest, OnlyAMeleeStrikerTakesTheWallsDamageAndTheWallTakesEveryHit) {
    struct Case {
        std::string name;
        GD::RangeType range;
        bool striker;  // the attacker takes damage
        size_t hitsBack;
    };
    const std::vector<Case> cases = {
        {"melee monster", GD::RangeType::melee, true, 1},
        {"shooting monster", GD::RangeType::range, true, 0},
        {"melee attacker that takes no damage", GD::RangeType::melee, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ThornWall* wall = MakeWall();
        SensedMonster* monster = MakeMonster({6.0f, 0.4f});
        // The plain "bullet" object has no component that takes damage, so a melee record naming
        // it must pass without a hit back; the monster standing by then proves that nobody else is
        // hurt instead.
        engine::Object* attacker = c.striker ? monster->Owner() : engine::Object::Create("bullet");
        EXPECT_FALSE(wall->TakeDamage(Strike(attacker, 30.0f, c.range)));
        EXPECT_FLOAT_EQ(wall->data.Get(STAT::Hp), 70.0f);
        EXPECT_EQ(wall->hpState(), Wall::HPState::FUll);
        ASSERT_EQ(monster->taken.size(), c.hitsBack);
        if (c.hitsBack == 0) continue;
        const GD::DamagableData& back = monster->taken[0];
        EXPECT_FLOAT_EQ(back.damage, 10.0f);  // the wall's damage, not the strike's
        EXPECT_EQ(back.attacker.Get(), wall->Owner());
        EXPECT_EQ(back.fxType, GD::FxType::normal);
        EXPECT_EQ(back.dmgType, GD::DmgType::normal);
        EXPECT_EQ(back.rangeType, GD::RangeType::melee);
        EXPECT_TRUE(back.fxId.empty());
    }
}

TEST_F(ThornWallTest, TheStrikeThatBreaksTheWallStillHurtsTheStrikerAndAGoneWallHurtsNobody) {
    ThornWall* wall = MakeWall();
    SensedMonster* monster = MakeMonster({6.0f, 0.4f});
    EXPECT_FALSE(wall->TakeDamage(Strike(monster->Owner(), 60.0f, GD::RangeType::melee)));
    // From 100 Hp the first 60 leaves 40, which is Half; the second breaks the wall, and
    // TakeDamage returns true for that strike alone.
    EXPECT_EQ(wall->hpState(), Wall::HPState::Half);
    EXPECT_TRUE(wall->TakeDamage(Strike(monster->Owner(), 60.0f, GD::RangeType::melee)));
    EXPECT_TRUE(wall->isRecycled);
    EXPECT_EQ(monster->taken.size(), 2u);
    EXPECT_FALSE(wall->TakeDamage(Strike(monster->Owner(), 60.0f, GD::RangeType::melee)));
    EXPECT_EQ(monster->taken.size(), 2u);
}

TEST_F(ThornWallTest, TheTemplateGivesTheWallsBoxes) {
    ThornWall* wall = MakeWall();
    ASSERT_NE(wall->col2D.Get(), nullptr);
    EXPECT_TRUE(wall->col2D->IsTrigger());
    // The wall needs both kinds of box: col2D as a trigger, and at least one other that is not.
    bool solid = false;
    for (engine::BoxCollider* box : wall->Owner()->GetComponents<engine::BoxCollider>())
        solid = solid || !box->IsTrigger();
    EXPECT_TRUE(solid);
}

}  // namespace
