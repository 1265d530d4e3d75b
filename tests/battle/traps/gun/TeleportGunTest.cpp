// The teleport gun's shot: the teleport it carries from the trap row, who may be sent away (grade,
// treasure, chance), and that it hits only its own target.
#include "battle/traps/Gun/TeleportGunBullet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/traps/Gun/TeleportGun.h"
#include "battle/traps/gun/GunTestWorld.h"
#include "battle/world/Fsm/StateDatas.h"

namespace {

class TeleportGunTest : public guntest::GunWorld {
protected:
    // A teleport shot from the pool at the target, not yet moved, with the chance given.
    TeleportGunBullet* Shot(Unit* target, int32_t ratio) {
        auto* shot = dynamic_cast<TeleportGunBullet*>(
            PoolFactory::GenerateBullet<>("TeleportGunBullet", holders->bulletHolder.Get()));
        EXPECT_NE(shot, nullptr);
        // EXPECT_NE only records the failure and lets the code run on, and the ASSERT macros can't
        // be used in a function that returns a value. Callers therefore check the result with
        // ASSERT_NE before using it.
        if (shot == nullptr) return nullptr;
        shot->Init(guntest::kTeleportShot);
        Bullet::BulletAffectData affect;
        affect.target = target;
        affect.damage = 10.0f;
        shot->Activate(affect, glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f), Bullet::Dir::left);
        shot->_transportRatio = ratio;
        return shot;
    }
};

TEST_F(TeleportGunTest, TheGunsShotSendsACommonMonsterToTheTopOfTheMapAtTheRowsChance) {
    TeleportGun* gun = MakeGun<TeleportGun>(guntest::kTeleportGun, "TeleportGun");  // level 1: 100 %
    guntest::GunMonster* monster = MakeMonster(guntest::kCommon, 2.0f);
    ASSERT_NE(gun, nullptr);
    // The wait ends at the first state request, so the exact counts of one hit and one request
    // below show that a single shot brought both.
    ASSERT_TRUE(harness.StepUntil(100, [&] { return !monster->requests.empty(); }));

    ASSERT_EQ(monster->taken.size(), 1u);
    EXPECT_FLOAT_EQ(monster->taken[0].damage, 10.0f);
    EXPECT_EQ(monster->taken[0].fxType, GD::FxType::normal);
    EXPECT_EQ(monster->taken[0].rangeType, GD::RangeType::range);
    ASSERT_EQ(monster->requests.size(), 1u);
    EXPECT_EQ(monster->requests[0].state, Fsm::State::Transport);
    // The request keeps ownership of its data; this pointer is only borrowed and is valid while
    // the request stays in the list.
    auto* ride = dynamic_cast<Fsm::TransportData*>(monster->requests[0].data.get());
    ASSERT_NE(ride, nullptr);
    // Only x is checked as a range; y and z must match exactly.
    EXPECT_GE(ride->targetPos.x, -4.9f);
    EXPECT_LE(ride->targetPos.x, 0.0f);
    EXPECT_FLOAT_EQ(ride->targetPos.y, 9.0f);
    EXPECT_FLOAT_EQ(ride->targetPos.z, 0.0f);
    EXPECT_EQ(ride->floor, -1);
    EXPECT_FLOAT_EQ(ride->disappearDelay, 0.2f);
    EXPECT_FLOAT_EQ(ride->appearDelay, 1.0f);
    EXPECT_EQ(ride->completeFxId, "fx_trap029_teleport");
    EXPECT_TRUE(ride->isDropAirUnit);
    EXPECT_TRUE(ride->isDisappear);

    // Level 2's chance is 0: the next shots only hurt.
    gun->Merge();
    // The count includes the hit from before the merge, so 3 means at least two more hits, while
    // the requests must stay at 1.
    ASSERT_TRUE(harness.StepUntil(100, [&] { return monster->taken.size() >= 3; }));
    EXPECT_EQ(monster->requests.size(), 1u);
}

TEST_F(TeleportGunTest, OnlyCommonMonstersWithoutTreasureAreSentAwayAndEveryoneTakesTheDamage) {
    struct Case {
        const char* rowId;
        bool treasure;
        int32_t ratio;
        bool sent;
    };
    // Each row after the first changes one thing from it: treasure, grade (twice) or chance. With
    // only 0 and 100 as chances, no result hangs on a random roll.
    const std::vector<Case> cases = {
        {guntest::kCommon, false, 100, true}, {guntest::kCommon, true, 100, false},
        {guntest::kRare, false, 100, false},  {guntest::kBoss, false, 100, false},
        {guntest::kCommon, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rowId) + (c.treasure ? " with treasure" : "") + " at " +
                     std::to_string(c.ratio));
        guntest::GunMonster* monster = MakeMonster(c.rowId, 3.0f, c.treasure);
        TeleportGunBullet* shot = Shot(monster, c.ratio);
        ASSERT_NE(shot, nullptr);
        // No touched monster is passed, yet the hit must still reach the target given to Activate.
        shot->Hit(nullptr);
        EXPECT_EQ(monster->taken.size(), 1u);
        EXPECT_EQ(monster->requests.size(), c.sent ? 1u : 0u);
        EXPECT_TRUE(shot->isRecycled());
        // Every case places its monster at the same spot, so the used one is switched off first.
        monster->Owner()->SetActive(false);
    }
}

TEST_F(TeleportGunTest, TheShotHitsOnlyItsOwnLiveTargetAndEndsEitherWay) {
    guntest::GunMonster* own = MakeMonster(guntest::kCommon, 3.0f);
    guntest::GunMonster* touched = MakeMonster(guntest::kCommon, 1.0f);

    TeleportGunBullet* shot = Shot(own, 0);
    ASSERT_NE(shot, nullptr);
    shot->Hit(touched);
    EXPECT_EQ(own->taken.size(), 1u);
    EXPECT_TRUE(touched->taken.empty());
    EXPECT_TRUE(shot->isRecycled());

    own->alive = false;
    // With the chance at 100, the missing request comes from the target being dead, not from the
    // roll. The hit count of 1 below is still the first shot's.
    shot = Shot(own, 100);
    ASSERT_NE(shot, nullptr);
    shot->Hit(touched);
    EXPECT_EQ(own->taken.size(), 1u);
    EXPECT_TRUE(touched->taken.empty());
    EXPECT_TRUE(own->requests.empty());
    EXPECT_TRUE(shot->isRecycled());
}

}  // namespace
