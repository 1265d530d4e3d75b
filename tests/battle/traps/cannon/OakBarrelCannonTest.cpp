// The barrel cannon: it waits for a monster anywhere on screen, lobs one barrel per attack at the
// hit event, recharges in stop, shows the barrel of its merge level, and stays quiet once the
// battle is over.
#include "battle/traps/Cannon/OakBarrelCannon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/traps/TrapActionCounter.h"
#include "battle/traps/cannon/CannonTestWorld.h"

namespace {

using TrapAI::State;

class OakBarrelCannonTest : public cannontest::CannonWorld {
protected:
    static State StateOf(const OakBarrelCannon& cannon) { return cannon.ai->curState; }
};

TEST_F(OakBarrelCannonTest, WaitsFullForAMonsterOnScreenThenLobsOneBarrelAtItAndRecharges) {
    OakBarrelCannon* cannon = MakeCannon();
    ASSERT_NE(cannon, nullptr);
    ASSERT_NE(cannon->trfFire.Get(), nullptr);
    guntest::GunMonster* outside = MakeMonster(7.0f);  // off the camera's view of the battle
    harness.StepSeconds(2.0);
    EXPECT_EQ(StateOf(*cannon), State::idle);
    EXPECT_TRUE(cannon->action->isReady());
    EXPECT_TRUE(Flying().empty());

    // No zone to enter: a monster anywhere on screen, far from the cannon, is enough.
    guntest::GunMonster* monster = MakeMonster(4.0f, 6.0f);
    harness.StepFrames(1);
    EXPECT_EQ(StateOf(*cannon), State::attack);
    EXPECT_FALSE(cannon->action->isReady());
    EXPECT_TRUE(Flying().empty());  // the barrel leaves at the hit event

    const glm::vec3 muzzle = cannon->trfFire->Tf().Position();
    ASSERT_TRUE(harness.StepUntil(32, [&] { return !Flying().empty(); }));
    ASSERT_EQ(Flying().size(), 1u);
    OakBarrelCannonBullet* barrel = Flying().front();
    EXPECT_EQ(barrel->id(), cannontest::kBarrelRow);
    EXPECT_EQ(barrel->data.target.Get(), monster);
    EXPECT_EQ(cannon->_target.Get(), monster);
    EXPECT_EQ(barrel->data.attacker.Get(), cannon);
    EXPECT_FLOAT_EQ(barrel->data.damage, cannontest::kDamage);
    EXPECT_EQ(barrel->data.lv, 1);
    EXPECT_FLOAT_EQ(barrel->posStart().x, muzzle.x);
    EXPECT_FLOAT_EQ(barrel->posStart().y, muzzle.y);

    // The rest of the attack, then stop until the counter is full again (0.5 s at AtkSpd 2).
    ASSERT_TRUE(harness.StepUntil(32, [&] { return StateOf(*cannon) == State::stop; }));
    EXPECT_EQ(Flying().size(), 1u);
    harness.StepSeconds(0.4);
    EXPECT_EQ(StateOf(*cannon), State::stop);
    ASSERT_TRUE(harness.StepUntil(16, [&] { return StateOf(*cannon) != State::stop; }));
    EXPECT_EQ(StateOf(*cannon), State::idle);
    EXPECT_TRUE(cannon->action->isReady());
    // Full again with the monster still there: the next shot starts on the next frame.
    harness.StepFrames(1);
    EXPECT_EQ(StateOf(*cannon), State::attack);
    ASSERT_TRUE(harness.StepUntil(400, [&] { return !monster->taken.empty(); }));
    EXPECT_TRUE(outside->taken.empty());
}

TEST_F(OakBarrelCannonTest, ATargetGoneBeforeTheHitEventLeavesTheAttackWithoutABarrel) {
    OakBarrelCannon* cannon = MakeCannon();
    guntest::GunMonster* monster = MakeMonster(2.0f);
    ASSERT_NE(cannon, nullptr);
    ASSERT_TRUE(harness.StepUntil(4, [&] { return StateOf(*cannon) == State::attack; }));
    monster->alive = false;
    ASSERT_TRUE(harness.StepUntil(64, [&] { return StateOf(*cannon) == State::stop; }));
    EXPECT_TRUE(Flying().empty());
    EXPECT_EQ(cannon->_target.Get(), nullptr);
    // Recharged, it waits in idle with a full counter while nobody is on screen.
    harness.StepSeconds(2.0);
    EXPECT_EQ(StateOf(*cannon), State::idle);
    EXPECT_TRUE(cannon->action->isReady());
    EXPECT_TRUE(Flying().empty());
}

TEST_F(OakBarrelCannonTest, AMergedCannonsBarrelShowsTheLookOfItsLevel) {
    for (int32_t lv : {2, 3}) {
        SCOPED_TRACE(lv);
        OakBarrelCannon* cannon = MakeCannon(-3.0f, lv);
        guntest::GunMonster* monster = MakeMonster(3.0f);
        ASSERT_NE(cannon, nullptr);
        ASSERT_TRUE(harness.StepUntil(40, [&] { return !Flying().empty(); }));
        OakBarrelCannonBullet* barrel = Flying().front();
        EXPECT_EQ(barrel->data.lv, lv);
        ASSERT_EQ(barrel->spGrades.size(), 3u);
        ASSERT_NE(barrel->render.Get(), nullptr);
        EXPECT_EQ(barrel->render->GetSprite(), barrel->spGrades[static_cast<size_t>(lv - 1)]);
        // Both leave the stage; the barrel, with nobody on screen, goes too.
        cannon->Owner()->SetActive(false);
        monster->Owner()->SetActive(false);
        ASSERT_TRUE(harness.StepUntil(4, [&] { return Flying().empty(); }));
    }
}

TEST_F(OakBarrelCannonTest, OnceTheBattleIsOverNoBarrelLeavesEvenAfterAParalysisWearsOff) {
    struct Case {
        const char* name;
        bool stopTrap;  // the stage's end switched the cannon to die
    };
    for (const Case& c : std::vector<Case>{{"stopped in die mid-attack", true}, {"stage ended", false}}) {
        SCOPED_TRACE(c.name);
        stage->state = StageBase::State::Play;
        OakBarrelCannon* cannon = MakeCannon();
        guntest::GunMonster* monster = MakeMonster(2.0f);
        ASSERT_NE(cannon, nullptr);
        ASSERT_TRUE(harness.StepUntil(4, [&] { return StateOf(*cannon) == State::attack; }));

        stage->state = StageBase::State::End;
        if (c.stopTrap) cannon->ai->Transition(State::die, true);
        harness.StepSeconds(1.0);
        EXPECT_EQ(StateOf(*cannon), c.stopTrap ? State::die : State::attack);
        EXPECT_TRUE(Flying().empty());

        cannon->ai->Transition(State::idle, true);  // a paralysis that runs out after the end
        harness.StepSeconds(3.0);
        EXPECT_EQ(StateOf(*cannon), State::idle);
        EXPECT_TRUE(Flying().empty());
        EXPECT_TRUE(monster->taken.empty());
        cannon->Owner()->SetActive(false);
        monster->Owner()->SetActive(false);
    }
}

}  // namespace
