// The hunter's bow: an arrow through a row of monsters, its knockback by facing, its look by merge
// level, and the cycle after a stun in reload.
#include "battle/traps/Shooter/HuntersBow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/traps/Shooter/HuntersBowBullet.h"
#include "battle/traps/TrapActionCounter.h"
#include "battle/traps/shooter/ShooterTestWorld.h"
#include "battle/world/Fsm/StateDatas.h"
#include "data/tables/Trap.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using TrapAI::State;

// Each test places a pooled bow and one or more recording monsters, then steps the 1/16 s harness
// until the bow charges, shoots and its arrow leaves flight. The bow is judged from outside: by
// its AI state, by the bullets listed by Flying(), and by the hits and state requests each monster
// has stored. Cases that loop over bows recycle the bow, deactivate the monster and step one frame
// before the next pass, so that nothing is carried over.
class HuntersBowTest : public shootertest::ShooterWorld {
protected:
    // Returns the data of the first knockback request, or null if there is none or its data is of
    // another type. The pointer is borrowed from the monster's recorded request, so it must not
    // outlive that record.
    static const Fsm::KnockbackData* Knockback(const shootertest::ShotMonster& monster) {
        for (const shootertest::StateRequest& request : monster.requests)
            if (request.state == Fsm::State::Knockback)
                return dynamic_cast<const Fsm::KnockbackData*>(request.data.get());
        return nullptr;
    }
    // Steps until the bow's first arrow is out, then until it is gone.
    void OneArrow() {
        // 60 frames are 3.75 s, ample for the 1.25 s charge. A failed ASSERT here leaves only this
        // helper; the calling test goes on to its own checks.
        ASSERT_TRUE(harness.StepUntil(60, [&] { return !Flying().empty(); }));
        ASSERT_EQ(Flying().size(), 1u);
        ASSERT_TRUE(harness.StepUntil(60, [&] { return Flying().empty(); }));
    }
};

TEST_F(HuntersBowTest, AnArrowPiercesThreeMonstersAndDoesNotKnockBackOneItKilled) {
    HuntersBow* bow = Place<HuntersBow>("HuntersBow", shootertest::kBowCard, shootertest::kBowId);
    ASSERT_NE(bow, nullptr);
    const float damage = bow->data.damage();
    shootertest::ShotMonster* first = MakeMonster(2.0f);
    // Its hit points equal the bow's damage, so one hit brings them to exactly 0, which already
    // counts as dead. The other two keep the default of the largest float and survive.
    shootertest::ShotMonster* killed = MakeMonster(3.5f, damage);  // dies of the hit
    shootertest::ShotMonster* last = MakeMonster(5.0f);
    OneArrow();

    for (const shootertest::ShotMonster* monster : {first, killed, last}) {
        ASSERT_EQ(monster->taken.size(), 1u);
        EXPECT_FLOAT_EQ(monster->taken[0].damage, damage);
    }
    EXPECT_FALSE(killed->alive);
    // The monster records state requests only while alive, so one arriving after the fatal hit
    // leaves no entry either.
    EXPECT_EQ(Knockback(*killed), nullptr);
    for (const shootertest::ShotMonster* monster : {first, last}) {
        const Fsm::KnockbackData* push = Knockback(*monster);
        ASSERT_NE(push, nullptr);
        EXPECT_GT(push->power, 0.0f);  // along the arrow, to the right
        EXPECT_FLOAT_EQ(push->duration, bow->data.tblTrap()->skill_opt1);
    }
}

TEST_F(HuntersBowTest, TheArrowFliesAndPushesTheWayTheBowFaces) {
    struct Case {
        int32_t floor;  // the card flips on even floors
        float dx;       // the monster, on the side the bow faces
        bool right;
    };
    // The second bow stands at x = 40 and its monster at 38, to its left. The floor number changes
    // only the facing: Place keeps every trap at height 0.
    const std::vector<Case> cases = {{1, 2.0f, true}, {2, -2.0f, false}};
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.floor);
        const float x = 40.0f * static_cast<float>(i);
        HuntersBow* bow =
            Place<HuntersBow>("HuntersBow", shootertest::kBowCard, shootertest::kBowId, x, 1, c.floor);
        ASSERT_NE(bow, nullptr);
        EXPECT_EQ(bow->isFacingRight, c.right);
        shootertest::ShotMonster* monster = MakeMonster(x + c.dx);
        ASSERT_TRUE(harness.StepUntil(60, [&] { return !Flying().empty(); }));
        // Read the arrow while it is still in flight: once recycled it belongs to the pool again.
        auto* arrow = dynamic_cast<HuntersBowBullet*>(Flying().front());
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->dir(), c.right ? Bullet::Dir::right : Bullet::Dir::left);
        ASSERT_TRUE(harness.StepUntil(60, [&] { return Flying().empty(); }));

        const Fsm::KnockbackData* push = Knockback(*monster);
        ASSERT_NE(push, nullptr);
        EXPECT_EQ(push->power > 0.0f, c.right);
        EXPECT_NE(push->power, 0.0f);

        bow->Recycle();
        monster->Owner()->SetActive(false);
        harness.StepFrames(1);
    }
}

TEST_F(HuntersBowTest, TheArrowShowsTheLookOfTheBowsMergeLevel) {
    for (int32_t lv = 1; lv <= 3; ++lv) {
        SCOPED_TRACE(lv);
        HuntersBow* bow =
            Place<HuntersBow>("HuntersBow", shootertest::kBowCard, shootertest::kBowId, 0.0f, lv);
        ASSERT_NE(bow, nullptr);
        shootertest::ShotMonster* monster = MakeMonster(2.0f);
        ASSERT_TRUE(harness.StepUntil(60, [&] { return !Flying().empty(); }));
        auto* arrow = dynamic_cast<HuntersBowBullet*>(Flying().front());
        ASSERT_NE(arrow, nullptr);
        ASSERT_EQ(arrow->spGrades.size(), 3u);
        ASSERT_NE(arrow->render.Get(), nullptr);
        EXPECT_TRUE(arrow->render->Owner()->IsChildOf(arrow->Owner()));
        // Merge levels start at 1 and the sprite list at 0, so level 3 must show entry 2, named
        // "arrow_3".
        EXPECT_EQ(arrow->render->GetSprite(), arrow->spGrades[static_cast<size_t>(lv - 1)]);
        EXPECT_EQ(arrow->render->GetSprite()->Name(), "arrow_" + std::to_string(lv));

        ASSERT_TRUE(harness.StepUntil(60, [&] { return Flying().empty(); }));
        bow->Recycle();
        monster->Owner()->SetActive(false);
        harness.StepFrames(1);
    }
}

TEST_F(HuntersBowTest, AfterAShotTheBowReloadsAndDrawsBeforeItMayShootAgain) {
    HuntersBow* bow = Place<HuntersBow>("HuntersBow", shootertest::kBowCard, shootertest::kBowId);
    ASSERT_NE(bow, nullptr);
    MakeMonster(2.0f);
    ASSERT_TRUE(StepUntilState(*bow, State::attack));
    ASSERT_TRUE(StepUntilState(*bow, State::reload, 20));
    EXPECT_FALSE(bow->action->isReady());
    // 30 frames are 1.875 s, leaving slack over the 20 frames of a charge.
    ASSERT_TRUE(StepUntilState(*bow, State::stop, 30));  // a full charge (1.25 s)
    ASSERT_TRUE(StepUntilState(*bow, State::idle, 10));  // the draw (0.4 s)
    // Charged in reload: it shoots at once.
    ASSERT_TRUE(StepUntilState(*bow, State::attack, 2));
}

TEST_F(HuntersBowTest, ABowStunnedInReloadComesBackInIdleEmptyAndShootsOnceRecharged) {
    HuntersBow* bow = Place<HuntersBow>("HuntersBow", shootertest::kBowCard, shootertest::kBowId);
    ASSERT_NE(bow, nullptr);
    shootertest::ShotMonster* monster = MakeMonster(2.0f);
    ASSERT_TRUE(StepUntilState(*bow, State::reload));
    harness.StepSeconds(0.5);
    ASSERT_EQ(bow->ai->curState, State::reload);

    // The state is forced without a stun buff, so the test itself has to end it below.
    bow->ai->Transition(State::stun, true);
    harness.StepSeconds(2.0);
    EXPECT_EQ(bow->ai->curState, State::stun);
    const size_t hits = monster->taken.size();
    EXPECT_EQ(hits, 1u);

    bow->ai->Transition(State::idle, true);  // the paralysis ends
    // Half a second of reload and two of stun exceed a full charge, so being unready shows that
    // the charge was neither filled during the stun nor kept.
    EXPECT_FALSE(bow->action->isReady());
    harness.StepSeconds(1.0);  // less than a charge (1.25 s)
    EXPECT_EQ(bow->ai->curState, State::idle);
    EXPECT_EQ(monster->taken.size(), hits);
    // 16 frames have passed since the stun; 8 more reach 24, past the 20 a charge from zero needs.
    // Had the earlier half second counted, the bow would have left idle before the check above.
    ASSERT_TRUE(StepUntilState(*bow, State::attack, 8));
    ASSERT_TRUE(harness.StepUntil(30, [&] { return monster->taken.size() == hits + 1; }));
}

}  // namespace
