// The laser gun: its beam hits at half the row's tick for a tick's share of the damage, jumps to
// the zone's next nearest monster when its target dies or walks out, keeps its record through a
// merge, and ends for good on a stun, at the stage's end and on a recycle.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "battle/traps/Laser/Laser.h"
#include "battle/traps/Laser/LaserGun.h"
#include "battle/traps/Laser/LaserMuzzle.h"
#include "battle/traps/TrapAI/TrapAIEntity.h"
#include "battle/traps/laser/LaserTestWorld.h"
#include "battle/world/Logic_Battle.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/TimedCalls.h"

namespace lasertest {
namespace {

using areatest::ZoneMonster;
using TrapAI::State;

class LaserGunTest : public LaserWorld {};

TEST_F(LaserGunTest, TheBeamHitsEveryHalfTickForATicksShareOfTheDamage) {
    LaserGun* gun = Gun();
    ASSERT_NE(gun, nullptr);
    ZoneMonster* monster = MakeMonster(2.0f);
    ASSERT_TRUE(UntilBeam(gun));
    Laser* beam = gun->_laser.Get();
    EXPECT_FLOAT_EQ(gun->_tick(), 0.4f);
    EXPECT_FLOAT_EQ(beam->data.tick, 0.4f);
    EXPECT_FLOAT_EQ(beam->_damagerPerSec, gun->_damage() / gun->_duration());
    EXPECT_EQ(beam->data.owner.Get(), gun);
    EXPECT_EQ(beam->_target.Get(), monster);
    EXPECT_EQ(beam->trfFire.Get(), gun->fireTrf.Get());

    harness.StepFrames(1);  // the first hit comes with the next frame
    const size_t first = monster->taken.size();
    ASSERT_EQ(first, 1u);
    harness.StepSeconds(1.0);  // hits at 0.2, 0.4, ..., 1.0 s after the first
    ASSERT_EQ(monster->taken.size(), first + 5);
    for (const GD::DamagableData& hit : monster->taken) {
        EXPECT_FLOAT_EQ(hit.damage, gun->_damage() / gun->_duration() * 0.2f);
        EXPECT_EQ(hit.fxType, GD::FxType::none);
        EXPECT_EQ(hit.dmgType, GD::DmgType::normal);
        EXPECT_EQ(hit.rangeType, GD::RangeType::melee);
    }

    // Held to the end of its time, then the gun idles to recharge and the beam is back in its pool.
    ASSERT_TRUE(harness.StepUntil(48, [gun] { return gun->ai->curState == State::idle; }));
    EXPECT_EQ(gun->_laser.Get(), nullptr);
    EXPECT_EQ(skills->QueueCount("Laser"), 1u);
    const size_t total = monster->taken.size();
    harness.StepSeconds(1.0);
    EXPECT_EQ(monster->taken.size(), total);
}

TEST_F(LaserGunTest, TheBeamRetargetsWhenItsTargetDiesOrLeavesTheZone) {
    enum class Loss { dies, walksOut };
    for (const auto& [loss, name] : {std::pair{Loss::dies, "dies"}, std::pair{Loss::walksOut, "walks out"}}) {
        SCOPED_TRACE(name);
        LaserGun* gun = Gun();
        ASSERT_NE(gun, nullptr);
        ZoneMonster* near = MakeMonster(1.0f);
        ZoneMonster* far = MakeMonster(-2.5f);
        ASSERT_TRUE(UntilBeam(gun));
        EXPECT_EQ(BeamTarget(gun), near);
        harness.StepSeconds(0.5);
        ASSERT_FALSE(near->taken.empty());
        EXPECT_TRUE(far->taken.empty());

        if (loss == Loss::dies)
            near->alive = false;
        else
            MoveTo(near, 6.0f);  // out of the zone, still alive
        harness.StepFrames(2);
        EXPECT_EQ(gun->ai->curState, State::attack);
        EXPECT_EQ(gun->_target.Get(), far);
        EXPECT_EQ(BeamTarget(gun), far);
        const size_t nearHits = near->taken.size();
        harness.StepSeconds(0.5);
        EXPECT_EQ(near->taken.size(), nearHits);
        EXPECT_FALSE(far->taken.empty());
        // The head and the beam's far end follow the new target (left of the gun).
        const engine::LineRenderer* line = gun->_laser->line.Get();
        EXPECT_LT(line->GetPosition(1).x, gun->position().x);

        // With nobody left in the zone the gun stops before its time is up.
        far->alive = false;
        harness.StepFrames(2);
        EXPECT_EQ(gun->ai->curState, State::idle);
        EXPECT_EQ(gun->_laser.Get(), nullptr);
        EXPECT_EQ(skills->QueueCount("Laser"), 1u);

        gun->Recycle();
        near->Owner()->SetActive(false);
        far->Owner()->SetActive(false);
        harness.StepFrames(1);
    }
}

TEST_F(LaserGunTest, AMergeLeavesTheRunningBeamAndTheNextBeamTakesTheNewLevel) {
    LaserGun* gun = Gun();
    ASSERT_NE(gun, nullptr);
    ZoneMonster* monster = MakeMonster(2.0f);
    ASSERT_TRUE(UntilBeam(gun));
    Laser* beam = gun->_laser.Get();
    const float oldHit = gun->_damage() / gun->_duration() * 0.2f;
    EXPECT_FLOAT_EQ(beam->line->StartWidth(), 0.7f);

    gun->Merge();
    ASSERT_EQ(gun->data.mgLv, 2);
    const float newHit = gun->_damage() / gun->_duration() * 0.2f;
    ASSERT_NE(newHit, oldHit);
    harness.StepSeconds(0.5);
    EXPECT_EQ(gun->_laser.Get(), beam);
    EXPECT_EQ(beam->mergeLv(), 1);
    EXPECT_FLOAT_EQ(beam->line->StartWidth(), 0.7f);
    EXPECT_FLOAT_EQ(beam->line->EndWidth(), 0.7f);
    EXPECT_FLOAT_EQ(monster->taken.back().damage, oldHit);

    // The next beam after the recharge.
    ASSERT_TRUE(harness.StepUntil(64, [gun] { return gun->ai->curState == State::idle; }));
    ASSERT_TRUE(UntilBeam(gun));
    harness.StepFrames(1);
    EXPECT_EQ(gun->_laser->mergeLv(), 2);
    EXPECT_FLOAT_EQ(gun->_laser->line->StartWidth(), 1.0f);
    EXPECT_FLOAT_EQ(monster->taken.back().damage, newHit);
}

TEST_F(LaserGunTest, AStunTheStageEndAndARecycleEndTheBeamForGood) {
    enum class Stop { stun, stageEndMidBeam, stageEndBeforeTheHitEvent, recycle };
    const std::pair<Stop, const char*> stops[] = {
        {Stop::stun, "stun"},
        {Stop::stageEndMidBeam, "stage end mid-beam"},
        {Stop::stageEndBeforeTheHitEvent, "stage end before the event"},
        {Stop::recycle, "recycle"}};
    for (const auto& [stop, name] : stops) {
        SCOPED_TRACE(name);
        LaserGun* gun = Gun();
        ASSERT_NE(gun, nullptr);
        ZoneMonster* monster = MakeMonster(2.0f);
        if (stop == Stop::stageEndBeforeTheHitEvent) {
            // In attack, its animation still to reach the event that fires the beam.
            ASSERT_TRUE(harness.StepUntil(16, [gun] { return gun->ai->curState == State::attack; }));
            ASSERT_EQ(gun->_laser.Get(), nullptr);
        } else {
            ASSERT_TRUE(UntilBeam(gun));
            harness.StepSeconds(0.5);
            ASSERT_FALSE(monster->taken.empty());
        }
        Laser* beam = gun->_laser.Get();

        switch (stop) {
            case Stop::stun:
                Logic_Battle::In()->AffectStunToTrap(nullptr, gun, 1.0f);
                EXPECT_EQ(gun->ai->curState, State::stun);
                break;
            case Stop::stageEndMidBeam:
            case Stop::stageEndBeforeTheHitEvent:
                stage->StopAllTraps();
                EXPECT_EQ(gun->ai->curState, State::die);
                break;
            case Stop::recycle:
                gun->Recycle();
                break;
        }
        EXPECT_EQ(gun->_laser.Get(), nullptr);
        EXPECT_EQ(skills->QueueCount("Laser"), 1u);
        if (beam != nullptr) {
            EXPECT_FALSE(engine::TimedCalls::IsPending(*beam, Laser::kHit));
        }

        // Well past the beam's own time: no hit since, no new beam, nothing brought the gun back.
        const size_t hits = monster->taken.size();
        harness.StepSeconds(stop == Stop::stun ? 0.9 : 5.0);
        EXPECT_EQ(monster->taken.size(), hits);
        if (stop == Stop::stageEndMidBeam || stop == Stop::stageEndBeforeTheHitEvent) {
            EXPECT_EQ(gun->ai->curState, State::die);
            EXPECT_EQ(gun->_laser.Get(), nullptr);
        }
        if (stop == Stop::stun) {
            // The stun over, the gun idles, recharges and fires anew.
            harness.StepSeconds(0.2);
            EXPECT_EQ(gun->ai->curState, State::idle);
            EXPECT_TRUE(harness.StepUntil(64, [gun] { return gun->_laser.Get() != nullptr; }));
        }
        if (!gun->isRecycled) gun->Recycle();
        monster->Owner()->SetActive(false);
        harness.StepFrames(1);
    }
}

TEST_F(LaserGunTest, TheLineRunsFromTheMuzzleToTheTargetsOutlineAndItsMaterialsTakeTurns) {
    LaserGun* gun = Gun();
    ASSERT_NE(gun, nullptr);
    ZoneMonster* monster = MakeMonster(2.0f);
    ASSERT_TRUE(UntilBeam(gun));
    harness.StepFrames(1);  // the line follows from the beam's first late update on
    Laser* beam = gun->_laser.Get();
    const engine::LineRenderer* line = beam->line.Get();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->PositionCount(), 2u);
    ASSERT_EQ(line->Materials().size(), 3u);
    const glm::vec3 muzzle = gun->fireTrf->Tf().Position();
    EXPECT_EQ(line->GetPosition(0), muzzle);
    // The monster's 0.5 box: its outline a quarter of (0.5 + 0.5) short of its centre, towards the muzzle.
    const glm::vec3 centre = monster->position();
    const glm::vec3 expected = Laser::GetTargetOutlineHitPos(*monster, muzzle);
    EXPECT_NEAR(glm::length(glm::vec2(expected - centre)), 0.25f, 1e-5f);
    EXPECT_LT(glm::length(glm::vec2(expected - muzzle)), glm::length(glm::vec2(centre - muzzle)));
    EXPECT_NEAR(line->GetPosition(1).x, expected.x, 1e-5f);
    EXPECT_NEAR(line->GetPosition(1).y, expected.y, 1e-5f);

    // The glow sits at the muzzle with its three layers on.
    LaserMuzzle* glow = beam->muzzle.Get();
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->Owner()->Tf().Position(), muzzle);
    for (const auto& layer : glow->renders)
        EXPECT_TRUE(layer->Enabled());

    // Each half second the next material fades up to 1 and the others to 0.5: read at the end of
    // each fade, a frame before the next one starts.
    for (size_t turn = 0; turn <= 3; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        harness.StepFrames(turn == 0 ? 6 : 8);
        const size_t lit = turn % 3;
        for (size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(line->GetMaterial(i)->Alpha(), i == lit ? 1.0f : 0.5f, 0.05f) << "material " << i;
    }
    gun->Recycle();
    for (const auto& layer : glow->renders)
        EXPECT_FALSE(layer->Enabled());
}

}  // namespace
}  // namespace lasertest
