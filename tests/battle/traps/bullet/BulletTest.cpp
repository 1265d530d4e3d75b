// Projectile flight, end rules and hits: arcs on game time, straight and sideways moves, touches by
// the row's trigger rule, losing the target, the distance limit and reuse from the pool.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/traps/Bullet/Bullet.h"
#include "battle/world/GTimer.h"
#include "data/tables/SpeedMode.h"
#include "engine/text/EnumNames.h"
#include "battle/traps/bullet/BulletTestWorld.h"

namespace bullettest {
namespace {

using Dir = Bullet::Dir;

// 1/16 s frames, so an arc at speed 2 advances exactly 1/8 per frame.
TEST_F(BulletWorld, ArcAtSpeedTwoArrivesAfterHalfASecondWithOneHit) {
    Tables::BulletData row = BaseRow("Arc");
    row.speed = 2.0f;
    row.curveHeight = 3.0f;
    row.onTrigger = BulletOnTrigger::None;
    AddRow("arc", row);
    // The body sits 0.5 above the target's position, so a target at y = -0.5 puts the aim point at
    // y = 0, level with the start.
    TargetDouble* target = MakeTarget(glm::vec3(4.0f, -0.5f, 0.0f));
    auto* bullet = Fire("arc", target, glm::vec3(0.0f));
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->moveType(), Bullet::MOVE_TYPE::Arc);

    harness.StepFrames(5);  // placed at t = 0.5 of start (0,0), control (2,3), aim (4,0)
    // On the quadratic curve, t = 0.5 weighs start, control and aim by 1/4, 1/2 and 1/4: x = 0 + 1
    // + 1 = 2 and y = 0 + 1.5 + 0 = 1.5.
    EXPECT_NEAR(bullet->position().x, 2.0f, 1e-5f);
    EXPECT_NEAR(bullet->position().y, 1.5f, 1e-5f);
    bullet->OnTriggerEnter(ColliderOf(target));  // a touch counts for nothing with onTrigger None
    harness.StepFrames(2);
    // Seven frames bring the arc to 7/8, so a hit found here could only come from the touch above.
    EXPECT_TRUE(target->hits.empty());
    EXPECT_FALSE(bullet->isRecycled());

    harness.StepFrames(1);  // 8 frames: 0.5 s
    ASSERT_EQ(target->hits.size(), 1u);
    EXPECT_TRUE(bullet->isRecycled());
    EXPECT_EQ(Idle(), 1u);
    // Further frames must not let the pooled projectile arrive again and hit twice.
    harness.StepFrames(10);
    EXPECT_EQ(target->hits.size(), 1u);
}

TEST_F(BulletWorld, ArcFollowsATargetThatMoves) {
    Tables::BulletData row = BaseRow("Arc");
    row.speed = 2.0f;
    AddRow("arc", row);
    TargetDouble* target = MakeTarget(glm::vec3(4.0f, -0.5f, 0.0f));
    auto* bullet = Fire("arc", target, glm::vec3(0.0f));
    harness.StepFrames(4);
    // The target jumps to the other side halfway through the flight. An arc that kept its first
    // aim would stay at positive x, so the negative x below shows that the aim is read anew while
    // flying.
    target->SetPosition(glm::vec3(-4.0f, -0.5f, 0.0f));
    harness.StepFrames(3);  // last placement at t = 7/8, towards the new aim (-4, 0)
    EXPECT_LT(bullet->position().x, -2.0f);
    harness.StepFrames(1);
    EXPECT_EQ(target->hits.size(), 1u);
}

// The damage is the value handed over at activation, while the attacker in the record is the
// projectile's own object and not the unit in the shot's data. The hit also plays one sound and
// one burst, although the row's disappear rule is Recycle.
TEST_F(BulletWorld, HitRecordNamesTheProjectileAndARangedNormalHit) {
    AddRow("shot", BaseRow());
    TargetDouble* target = MakeTarget(glm::vec3(1.5f, -0.5f, 0.0f));
    auto* bullet = Fire("shot", target, glm::vec3(0.0f), glm::vec3(0.0f), Dir::right, kShot, 12.5f);
    engine::Object* object = bullet->Owner();
    harness.StepFrames(4);  // 6 units per second: 1.5 units in 0.25 s
    ASSERT_EQ(target->hits.size(), 1u);
    const GD::DamagableData& hit = target->hits[0];
    EXPECT_FLOAT_EQ(hit.damage, 12.5f);
    EXPECT_EQ(hit.attacker.Get(), object);
    EXPECT_EQ(hit.fxType, GD::FxType::normal);
    EXPECT_EQ(hit.dmgType, GD::DmgType::normal);
    EXPECT_EQ(hit.rangeType, GD::RangeType::range);
    EXPECT_TRUE(hit.fxId.empty());
    EXPECT_EQ(bullet->hitSounds, 1);
    EXPECT_EQ(bullet->bursts, 1);
}

struct MoveCase {
    const char* name;
    const char* moveType;
    Dir dir;
    bool withTarget;
    glm::vec3 after4;  // position after 4 frames (0.25 s) at speed 1
};

// Speed 1 is 6 units per second, so a moving case covers 1.5 units in its four frames. The
// target's aim point (0, 10) and the end point (-3, 0) lie in different directions and out of
// reach in that time, so the position tells which one steered the flight and no arrival
// interferes.
TEST_F(BulletWorld, MoveTypesStepOnGameTime) {
    const std::vector<MoveCase> cases = {
        {"linear to a target", "Linear", Dir::right, true, {0.0f, 1.5f, 0.0f}},
        {"linear to the end point", "Linear", Dir::right, false, {-1.5f, 0.0f, 0.0f}},
        {"horizon right", "Horizon", Dir::right, true, {1.5f, 0.0f, 0.0f}},
        {"horizon up goes right", "Horizon", Dir::up, false, {1.5f, 0.0f, 0.0f}},
        {"horizon down goes right", "Horizon", Dir::down, false, {1.5f, 0.0f, 0.0f}},
        {"horizon left", "Horizon", Dir::left, false, {-1.5f, 0.0f, 0.0f}},
        {"vertical stays", "Vertical", Dir::right, true, {0.0f, 0.0f, 0.0f}},
        {"override leaves it to the kind", "Override", Dir::right, true, {0.0f, 0.0f, 0.0f}},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The same row id is overwritten for each case; Fire calls Init afterwards, so the
        // projectile picks up the new row.
        AddRow("move", BaseRow(c.moveType));
        TargetDouble* target = MakeTarget(glm::vec3(0.0f, 9.5f, 0.0f));
        auto* bullet = Fire("move", c.withTarget ? target : nullptr, glm::vec3(0.0f), glm::vec3(-3.0f, 0.0f, 0.0f),
                            c.dir);
        ASSERT_NE(bullet, nullptr);
        harness.StepFrames(4);
        EXPECT_NEAR(bullet->position().x, c.after4.x, 1e-4f);
        EXPECT_NEAR(bullet->position().y, c.after4.y, 1e-4f);
        // OverrideMove runs once per frame for this move type and for none of the others; the base
        // adds no movement of its own.
        EXPECT_EQ(bullet->overrideMoves, std::string(c.moveType) == "Override" ? 4 : 0);
        if (std::string(c.moveType) == "Linear") {
            // A straight flight reports the point it heads for in every frame: the target's body
            // at y = 9.5 + 0.5 = 10, or the end point when there is no target.
            ASSERT_EQ(bullet->lookedAt.size(), 4u);
            EXPECT_EQ(bullet->lookedAt.back(), c.withTarget ? glm::vec3(0.0f, 10.0f, 0.0f) : glm::vec3(-3.0f, 0.0f, 0.0f));
        }
        EXPECT_FALSE(bullet->isRecycled());
        // Recycling puts the projectile back for the next case, and destroying the target keeps it
        // from standing in that case's way.
        bullet->Recycle();
        engine::Object::Destroy(target->Owner());
    }
}

// The arc's time is game time: x3 runs it at twice the speed, x0 holds it.
TEST_F(BulletWorld, ArcRunsOnTheGameSpeed) {
    struct SpeedCase {
        SpeedMode mode;
        int framesToArrive;  // 0: never
    };
    Tables::BulletData row = BaseRow("Arc");
    row.speed = 2.0f;
    AddRow("arc", row);
    // At speed 2 a normal frame adds 1/8 to the arc. Under x3 it adds 1/4, so the arc arrives in 4
    // frames instead of 8; under x0 it adds nothing.
    for (const SpeedCase& c : {SpeedCase{SpeedMode::x3, 4}, SpeedCase{SpeedMode::x0, 0}}) {
        SCOPED_TRACE(engine::EnumName(c.mode));
        GTimer::In()->SetMode(c.mode, true);
        TargetDouble* target = MakeTarget(glm::vec3(4.0f, -0.5f, 0.0f));
        auto* bullet = Fire("arc", target, glm::vec3(0.0f));
        if (c.framesToArrive > 0) {
            harness.StepFrames(c.framesToArrive - 1);
            EXPECT_TRUE(target->hits.empty());
            harness.StepFrames(1);
            EXPECT_EQ(target->hits.size(), 1u);
        } else {
            // Sixteen frames would be twice the normal flight time, yet the projectile has not
            // left its start.
            harness.StepFrames(16);
            EXPECT_TRUE(target->hits.empty());
            EXPECT_EQ(bullet->position(), glm::vec3(0.0f));
        }
        // After an arrival the projectile is already pooled and this call changes nothing; in the
        // held case it is what brings it back.
        bullet->Recycle();
        engine::Object::Destroy(target->Owner());
    }
}

struct TouchCase {
    const char* name;
    BulletOnTrigger onTrigger;
    bool withTarget;
    bool touchTarget;   // touch the own target, else the bystander
    int bystanderLayer;
    bool bystanderAlive;
    int targetHits;
    int bystanderHits;
    bool recycled;
};

// Rows of type Vertical keep the projectile in place, and no frames are stepped, so the touch made
// by hand is the only one. With Hit, a valid touch by anyone ends the flight, but the damage goes
// to the projectile's own target if it has one. A touched unit must be on a layer in the mask and
// activating to count.
TEST_F(BulletWorld, TouchFollowsTheRowsTriggerRule) {
    const std::vector<TouchCase> cases = {
        {"Hit: a touched bystander hits the own target", BulletOnTrigger::Hit, true, false, kMonsterLayer, true, 1, 0, true},
        {"Hit: without target the touched unit", BulletOnTrigger::Hit, false, false, kMonsterLayer, true, 0, 1, true},
        {"Hit: a layer outside the mask", BulletOnTrigger::Hit, false, false, kOtherLayer, true, 0, 0, false},
        {"Hit: a unit that is not activating", BulletOnTrigger::Hit, false, false, kMonsterLayer, false, 0, 0, false},
        {"SameTargetHit: passes a bystander", BulletOnTrigger::SameTargetHit, true, false, kMonsterLayer, true, 0, 0, false},
        {"SameTargetHit: hits its target", BulletOnTrigger::SameTargetHit, true, true, kMonsterLayer, true, 1, 0, true},
        {"None: ignores its target", BulletOnTrigger::None, true, true, kMonsterLayer, true, 0, 0, false},
    };
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.name);
        Tables::BulletData row = BaseRow("Vertical");
        row.onTrigger = c.onTrigger;
        AddRow("touch", row);
        TargetDouble* target = MakeTarget(glm::vec3(5.0f, 0.0f, 0.0f), "target");
        TargetDouble* bystander = MakeTarget(glm::vec3(1.0f, 0.0f, 0.0f), "bystander", c.bystanderLayer);
        bystander->alive = c.bystanderAlive;
        auto* bullet = Fire("touch", c.withTarget ? target : nullptr, glm::vec3(0.0f));
        ASSERT_NE(bullet, nullptr);
        // The collider belongs to the touched unit, which may differ from the unit that takes the
        // damage.
        bullet->OnTriggerEnter(ColliderOf(c.touchTarget ? target : bystander));
        EXPECT_EQ(static_cast<int>(target->hits.size()), c.targetHits);
        EXPECT_EQ(static_cast<int>(bystander->hits.size()), c.bystanderHits);
        EXPECT_EQ(bullet->isRecycled(), c.recycled);
        bullet->Recycle();
        engine::Object::Destroy(target->Owner());
        engine::Object::Destroy(bystander->Owner());
    }
}

// Real triggers: a sideways pierce flies through two monsters and hits only the third, its target.
TEST_F(BulletWorld, SameTargetHitFliesThroughOthersToItsTarget) {
    Tables::BulletData row = BaseRow("Horizon");
    row.onTrigger = BulletOnTrigger::SameTargetHit;
    AddRow("pierce", row);
    TargetDouble* first = MakeTarget(glm::vec3(1.0f, 0.0f, 0.0f), "first");
    TargetDouble* second = MakeTarget(glm::vec3(2.0f, 0.0f, 0.0f), "second");
    TargetDouble* target = MakeTarget(glm::vec3(3.0f, 0.0f, 0.0f), "target");
    // At y = 0.2 the flight stays within the boxes, which reach from -0.5 to 0.5, so it really
    // crosses the first two. Horizon does not steer towards the target, so only contact can end
    // the flight.
    auto* bullet = Fire("pierce", target, glm::vec3(0.0f, 0.2f, 0.0f));
    ASSERT_TRUE(harness.StepUntil(60, [&] { return bullet->isRecycled(); }));
    EXPECT_TRUE(first->hits.empty());
    EXPECT_TRUE(second->hits.empty());
    EXPECT_EQ(target->hits.size(), 1u);
    // Past x = 2 the projectile is beyond the second monster's centre, so it was not stopped by
    // either of the first two.
    EXPECT_GT(bullet->FxPosition().x, 2.0f);
}

struct LimitCase {
    const char* name;
    BulletLimitDistanceOver limitOver;
    BulletDisappear disappear;
    bool pooled;
    int bursts;
};

// 6 units per second, 0.375 per frame: past 8 units after 22 frames (8.25), seen in the 23rd.
TEST_F(BulletWorld, HorizonEndsBeyondItsDistanceLimit) {
    const std::vector<LimitCase> cases = {
        {"burst", BulletLimitDistanceOver::Disappear, BulletDisappear::Burst, true, 1},
        {"recycle", BulletLimitDistanceOver::Disappear, BulletDisappear::Recycle, true, 0},
        {"stay", BulletLimitDistanceOver::Disappear, BulletDisappear::None, false, 0},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        Tables::BulletData row = BaseRow("Horizon");
        row.limitDistance = 8.0f;
        row.limitOver = c.limitOver;
        row.disappear = c.disappear;
        AddRow("limit", row);
        // Starting at x = -2 shows that the distance counts from the start: after 22 frames x is
        // -10.25, far more than 8 from the origin, and the flight is still on.
        auto* bullet = Fire("limit", nullptr, glm::vec3(-2.0f, 0.0f, 0.0f), glm::vec3(0.0f), Dir::left);
        ASSERT_NE(bullet, nullptr);
        harness.StepFrames(22);
        EXPECT_FALSE(bullet->isRecycled());
        harness.StepFrames(1);
        EXPECT_EQ(bullet->isRecycled(), c.pooled);
        EXPECT_EQ(Idle(), c.pooled ? 1u : 0u);
        EXPECT_EQ(bullet->bursts, c.bursts);
        harness.StepFrames(5);
        // The frame that notices the limit takes no step, so x stays at -2 - 8.25 = -10.25 instead
        // of moving on by another 0.375.
        EXPECT_NEAR(bullet->FxPosition().x, -10.25f, 1e-4f);  // stopped where it ended
        bullet->Recycle();
    }
}

// Ending by distance takes both a rule and a distance above zero. Each row here has just one of
// them, and a zero distance means no limit, not an immediate end. 40 frames of 0.375 make 15
// units, well past 8.
TEST_F(BulletWorld, WithoutALimitRuleTheFlightGoesOn) {
    Tables::BulletData row = BaseRow("Horizon");
    row.limitDistance = 8.0f;  // limitOver None
    AddRow("free", row);
    Tables::BulletData zero = BaseRow("Horizon");
    zero.limitOver = BulletLimitDistanceOver::Disappear;  // limitDistance 0
    AddRow("zero", zero);
    for (const char* id : {"free", "zero"}) {
        SCOPED_TRACE(id);
        auto* bullet = Fire(id, nullptr, glm::vec3(0.0f));
        harness.StepFrames(40);
        EXPECT_FALSE(bullet->isRecycled());
        EXPECT_NEAR(bullet->position().x, 15.0f, 1e-3f);
        bullet->Recycle();
    }
}

// A projectile that stays where it ended is out of the pool until the stage ends.
TEST_F(BulletWorld, DisappearNoneStaysOutOfThePoolUntilTheStageEnds) {
    Tables::BulletData row = BaseRow("Linear");
    row.loseTarget = MoveLoseTarget::Disappear;
    row.disappear = BulletDisappear::None;
    AddRow("stay", row);
    TargetDouble* target = MakeTarget(glm::vec3(6.0f, -0.5f, 0.0f));
    auto* bullet = Fire("stay", target, glm::vec3(0.0f));
    harness.StepFrames(4);
    target->alive = false;
    harness.StepFrames(1);
    const glm::vec3 stoppedAt = bullet->position();
    // Four frames make 1.5 units; the fifth, which finds the target lost, adds no step.
    EXPECT_NEAR(stoppedAt.x, 1.5f, 1e-4f);
    harness.StepFrames(30);
    EXPECT_EQ(bullet->position(), stoppedAt);
    EXPECT_FALSE(bullet->isRecycled());
    // It has stopped for good but still counts as out, so the pool cannot hand it to another shot.
    EXPECT_EQ(Idle(), 0u);
    EXPECT_TRUE(target->hits.empty());

    stageMan->Fin();  // the stage's end recycles everything still out
    EXPECT_TRUE(bullet->isRecycled());
    EXPECT_EQ(Idle(), 1u);
}

struct LoseCase {
    const char* name;
    MoveLoseTarget loseTarget;
    bool destroyTarget;  // else it only stops being targetable
    bool searchFinds;
    int oldHits;
    int newHits;
    bool recycledAtOnce;  // in the frame after the target is lost
};

// The first target's aim point is 3 units away, or 8 frames, so the loss after 2 frames comes well
// before arrival. With None the hit still reaches the dead target; with SearchTarget the flight
// turns to the unit found, or ends in the same frame if there is none.
TEST_F(BulletWorld, LosingTheTargetFollowsTheRowsRule) {
    const std::vector<LoseCase> cases = {
        {"None flies on to the last aim", MoveLoseTarget::None, false, false, 1, 0, false},
        {"Disappear on death", MoveLoseTarget::Disappear, false, false, 0, 0, true},
        {"Disappear on destruction", MoveLoseTarget::Disappear, true, false, 0, 0, true},
        {"SearchTarget finds another", MoveLoseTarget::SearchTarget, false, true, 0, 1, false},
        {"SearchTarget finds none", MoveLoseTarget::SearchTarget, false, false, 0, 0, true},
    };
    for (const LoseCase& c : cases) {
        SCOPED_TRACE(c.name);
        Tables::BulletData row = BaseRow("Linear");
        row.loseTarget = c.loseTarget;
        AddRow("lose", row);
        TargetDouble* target = MakeTarget(glm::vec3(3.0f, -0.5f, 0.0f), "target");
        TargetDouble* other = MakeTarget(glm::vec3(0.0f, 2.5f, 0.0f), "other");
        auto* bullet = Fire("lose", target, glm::vec3(0.0f));
        ASSERT_NE(bullet, nullptr);
        // This has to come after Fire, which clears nextTarget through Forget.
        if (c.searchFinds) bullet->nextTarget = other;
        harness.StepFrames(2);
        if (c.destroyTarget)
            engine::Object::Destroy(target->Owner());
        else
            target->alive = false;
        harness.StepFrames(1);
        EXPECT_EQ(bullet->isRecycled(), c.recycledAtOnce);
        // From x = 0.75 the other target's aim point (0, 3) is about 3.1 units away, or 9 frames,
        // so 20 are enough for each rule to finish.
        harness.StepFrames(20);
        EXPECT_TRUE(bullet->isRecycled());
        // A destroyed target must not be read any more, nor destroyed a second time below.
        if (!c.destroyTarget) {
            EXPECT_EQ(static_cast<int>(target->hits.size()), c.oldHits);
        }
        EXPECT_EQ(static_cast<int>(other->hits.size()), c.newHits);
        bullet->Recycle();
        if (!c.destroyTarget) engine::Object::Destroy(target->Owner());
        engine::Object::Destroy(other->Owner());
        harness.StepFrames(1);
    }
}

// A kind that hits only its own live target and keeps the flight otherwise must not arrive at a
// dead target's point (and sound its hit) again every frame.
TEST_F(BulletWorld, OwnTargetShotWhoseTargetDiedIsRecycledOnArrival) {
    Tables::BulletData row = BaseRow("Linear");
    // The row and the Fire call both name the rifle prefab, so that the pool gives out an
    // OwnTargetBullet.
    row.prefabName = kRifle;
    AddRow("rifle", row);
    TargetDouble* target = MakeTarget(glm::vec3(3.0f, -0.5f, 0.0f));
    auto* bullet = Fire<OwnTargetBullet>("rifle", target, glm::vec3(0.0f), glm::vec3(0.0f), Dir::left, kRifle);
    ASSERT_NE(bullet, nullptr);
    harness.StepFrames(2);
    target->alive = false;
    harness.StepFrames(30);
    EXPECT_TRUE(bullet->isRecycled());
    EXPECT_EQ(Idle(kRifle), 1u);
    // OwnTargetBullet::Hit only sounds when its target is dead and does not recycle. Arrival is
    // due around frame 8 of 32, so a flight that was not ended there would sound again in each
    // frame left.
    EXPECT_EQ(bullet->hitSounds, 1);
    EXPECT_TRUE(target->hits.empty());
}

// One instance flies twice with everything changed in between: move type, target, start, direction
// and damage. Whatever the first shot left behind would show in the second.
TEST_F(BulletWorld, AReusedProjectileStartsClean) {
    Tables::BulletData arc = BaseRow("Arc");
    arc.speed = 2.0f;
    arc.onTrigger = BulletOnTrigger::Hit;
    AddRow("first", arc);
    Tables::BulletData side = BaseRow("Horizon");
    side.onTrigger = BulletOnTrigger::Hit;
    AddRow("second", side);
    TargetDouble* old = MakeTarget(glm::vec3(2.0f, -0.5f, 0.0f), "old");
    TargetDouble* fresh = MakeTarget(glm::vec3(-2.0f, -0.5f, 0.0f), "fresh");

    auto* bullet = Fire("first", old, glm::vec3(0.0f), glm::vec3(0.0f), Dir::right, kShot, 7.0f);
    harness.StepFrames(3);
    const glm::vec3 firstOffset = bullet->randOffset();
    bullet->OnTriggerEnter(ColliderOf(old));
    ASSERT_EQ(old->hits.size(), 1u);
    ASSERT_TRUE(bullet->isRecycled());
    // Recycling already empties the shot's data, so an idle projectile holds on to no unit from
    // its last flight.
    EXPECT_EQ(bullet->data.target.Get(), nullptr);
    EXPECT_EQ(bullet->data.attacker.Get(), nullptr);
    EXPECT_EQ(bullet->data.damage, 0.0f);

    auto* again = Fire("second", nullptr, glm::vec3(1.0f, 1.0f, 0.0f), glm::vec3(0.0f), Dir::left, kShot, 3.0f);
    ASSERT_EQ(again, bullet);  // the pool's only instance
    EXPECT_FALSE(again->isHitted);
    EXPECT_EQ(again->actionTime(), 0.0f);
    EXPECT_EQ(again->position(), glm::vec3(1.0f, 1.0f, 0.0f));
    EXPECT_EQ(again->posStart(), glm::vec3(1.0f, 1.0f, 0.0f));
    EXPECT_EQ(again->moveType(), Bullet::MOVE_TYPE::Horizon);
    EXPECT_EQ(again->dir(), Dir::left);
    // The offset is drawn anew for each activation and stays within a length of 1.
    EXPECT_NE(again->randOffset(), firstOffset);
    EXPECT_LE(glm::length(again->randOffset()), 1.0f);
    harness.StepFrames(2);
    EXPECT_LT(again->position().x, 1.0f);
    // The second shot has no target, so the touched unit takes the hit. A target left from the
    // first shot would send it to the old one, whose count must stay at 1.
    again->OnTriggerEnter(ColliderOf(fresh));
    ASSERT_EQ(fresh->hits.size(), 1u);
    EXPECT_FLOAT_EQ(fresh->hits[0].damage, 3.0f);
    EXPECT_EQ(old->hits.size(), 1u);
}

// Queueing the same instance twice would let the pool give it to two shots at once. The checks
// hold one idle instance and none listed as out, and a touch while it is pooled hits nobody.
TEST_F(BulletWorld, ASecondRecycleIsANoOp) {
    AddRow("shot", BaseRow("Vertical"));
    auto* bullet = Fire("shot", nullptr, glm::vec3(0.0f));
    bullet->Recycle();
    bullet->Recycle();
    EXPECT_EQ(Idle(), 1u);
    EXPECT_EQ(OutPoolMan::In()->Count(), 0u);
    // A touch or a frame while pooled does nothing.
    TargetDouble* target = MakeTarget(glm::vec3(0.0f));
    bullet->OnTriggerEnter(ColliderOf(target));
    EXPECT_TRUE(target->hits.empty());
}

struct BadRowCase {
    const char* name;
    // A null moveType means that no row is added under this id.
    const char* rowId;
    const char* moveType;
    const char* logged;
};

TEST_F(BulletWorld, ARowThatCannotFlyEndsTheShotWithAnError) {
    const std::vector<BadRowCase> cases = {
        {"no row", "missing_row", nullptr, "missing_row"},
        {"unknown move type", "spiral", "Spiral", "Spiral"},
    };
    for (const BadRowCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.moveType != nullptr) AddRow(c.rowId, BaseRow(c.moveType));
        TargetDouble* target = MakeTarget(glm::vec3(1.0f, 0.0f, 0.0f));
        auto* bullet = Fire(c.rowId, target, glm::vec3(0.0f));
        ASSERT_NE(bullet, nullptr);
        // The shot ends inside Fire: the caller still gets a valid pointer, but the projectile is
        // already back in the pool and no frame ever moves it.
        EXPECT_TRUE(bullet->isRecycled());
        EXPECT_EQ(Idle(), 1u);
        // The log has to name what was wrong: the id when the row is missing, the move type when
        // the row exists but its type is unknown.
        EXPECT_TRUE(harness.LogLines().Contains(c.logged));
        harness.StepFrames(3);
        EXPECT_TRUE(target->hits.empty());
        engine::Object::Destroy(target->Owner());
    }
}

TEST_F(BulletWorld, FactoryGivesTheTemplatesProjectileOrNone) {
    Bullet* made = BulletFactory::Create(kRifle, {});
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<OwnTargetBullet*>(made), nullptr);
    engine::Templates::Get().Register("Prefabs/Test/NotABullet", [](engine::Object& root) { root.AddComponent<TargetDouble>(); });
    // The fixture loaded the prefabs before this template was registered, so they are loaded
    // again. The null below then comes from a prefab without a Bullet, not from an unknown name.
    ResourceMan::In()->LoadAllPrefabs("Prefabs");
    EXPECT_EQ(BulletFactory::Create("NotABullet", {}), nullptr);
}

TEST_F(BulletWorld, SkillShotKeepsItsPayloadThroughActivation) {
    AddRow("skill", BaseRow("Vertical"));
    Bullet* taken = PoolFactory::GenerateBullet<>(kShot, holders->bulletHolder.Get());
    // The cast works because the test prefab's RecordingBullet derives from BulletSkill.
    auto* skill = dynamic_cast<BulletSkill*>(taken);
    ASSERT_NE(skill, nullptr);
    skill->Init("skill");
    // The payload is set between Init and Activate and is separate from the shot data, so
    // activating with empty shot data must leave it as it was.
    skill->SetData(4.0f, 1.5f);
    skill->Activate({}, glm::vec3(0.0f), glm::vec3(0.0f), Dir::right);
    EXPECT_FLOAT_EQ(skill->skillData().damage, 4.0f);
    EXPECT_FLOAT_EQ(skill->skillData().duration, 1.5f);
}

}  // namespace
}  // namespace bullettest
