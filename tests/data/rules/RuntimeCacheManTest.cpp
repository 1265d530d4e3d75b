// The run-time cache: Init's resets and what it leaves, the game-speed toggle, PVP position
// streaks and the result questions.
#include "data/rules/RuntimeCacheMan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/rules/RulesTestFixture.h"
#include "data/save/UserDataMan.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace {

// Drives the one RuntimeCacheMan through pauses, PVP matches, Init and a scene change, and checks
// its public fields after each. The save is opened first because a match start and Init take the
// PVP score from it. Tests set the fields directly to stand for an earlier run, then call the
// method under test. The engine's time scale is the other shared state: ToggleGameSpeed changes
// it, and the fixture puts it back.
class RuntimeCacheManTest : public rulestest::RulesTest {
protected:
    RuntimeCacheManTest() { OpenSave(); }
    // The scale is set on the engine's clock, not in the cache, and a test may end with it at 0,
    // as the first one does.
    ~RuntimeCacheManTest() override { engine::Time::SetScale(1); }
    static RuntimeCacheMan& Cache() { return *RuntimeCacheMan::In(); }
};

// A pause stores the current scale in cachedTimeScale and sets 0; a resume puts the stored value
// back. One pair goes 2, 0, 2. A second pause in a row stores 0 over the 2, so the resume restores
// 0 and the earlier speed is lost.
TEST_F(RuntimeCacheManTest, PausingTwiceAndResumingOnceLeavesTheGamePaused) {
    engine::Time::SetScale(2);
    Cache().ToggleGameSpeed(false);
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 0);
    Cache().ToggleGameSpeed(true);
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 2);

    Cache().ToggleGameSpeed(false);
    Cache().ToggleGameSpeed(false);  // keeps the 0 it finds
    Cache().ToggleGameSpeed(true);
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 0);
    EXPECT_FLOAT_EQ(Cache().cachedTimeScale, 0);
}

TEST_F(RuntimeCacheManTest, ThePausedGameClockStopsScaledTime) {
    Cache().ToggleGameSpeed(false);
    // Frames are still stepped while paused, so an unchanged elapsed time comes from the scale of
    // 0 and not from a stopped loop.
    const double before = engine::Time::Elapsed();
    harness.StepFrames(10);
    EXPECT_DOUBLE_EQ(engine::Time::Elapsed(), before);
    Cache().ToggleGameSpeed(true);
    harness.StepFrames(10);
    EXPECT_GT(engine::Time::Elapsed(), before);
}

TEST_F(RuntimeCacheManTest, PvpStreaksCountOnlyRepeatsOfTheSamePosition) {
    using PVP::PvpMode;
    // One match start and both streak counters expected right after it.
    struct Step {
        PvpMode position;
        int32_t invader;
        int32_t defender;
    };
    const std::vector<Step> steps = {
        {PvpMode::invader, 0, 0},                             // a first match moves neither
        {PvpMode::invader, 1, 0},  {PvpMode::invader, 2, 0},  // three in a row: 2 beyond the first
        {PvpMode::defender, 2, 0},                            // a change of side leaves both
        {PvpMode::defender, 0, 1},                            // a repeat zeroes the other side
        {PvpMode::invader, 0, 1},
    };
    // All steps run on the same cache, so each expectation depends on the steps before it and
    // their order matters.
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        Cache().PlayPvp(steps[i].position);
        EXPECT_EQ(Cache().invaderContinousPlayCount, steps[i].invader);
        EXPECT_EQ(Cache().defenderContinousPlayCount, steps[i].defender);
        EXPECT_EQ(Cache().pvpBeforePosition, steps[i].position);
    }
}

// Starting a match marks PVP as being played, so the stage left from earlier play must be cleared,
// and the score is copied from the live save at that moment.
TEST_F(RuntimeCacheManTest, AMatchStartForgetsTheStageAndTakesTheSavedScore) {
    Cache().playedStage = "normal_1_2";
    UserDataMan::data().pvpInfo()->myInfo.score = 1250;
    Cache().PlayPvp(PVP::PvpMode::defender);
    EXPECT_FALSE(Cache().playedStage.has_value());
    EXPECT_EQ(Cache().pvpScore, 1250);
    EXPECT_TRUE(Cache().isPlayingPvp);
}

// Gives each checked field a value Init would have to change, or visibly keep, so that no check
// passes merely because the field already held its default.
TEST_F(RuntimeCacheManTest, InitResetsTheRunButKeepsResearchPointsStreaksAndTheKeptScale) {
    UserDataMan::data().pvpInfo()->myInfo.score = 900;
    RuntimeCacheMan& cache = Cache();
    // Two matches on one side leave an invader streak of 1. They come before playedStage is set,
    // since a match start clears it.
    cache.PlayPvp(PVP::PvpMode::invader);
    cache.PlayPvp(PVP::PvpMode::invader);
    cache.playedStage = "normal_1_1";
    cache.spdMode = SpeedMode::x3;
    cache.stageResultBefore = RuntimeCacheMan::WinState::Win;
    cache.pvpResultBefore = RuntimeCacheMan::WinState::Lose;
    cache.stageWaveCount = 5;
    cache.stageKeyGetCount = 2;
    cache.expUpperCached = 40;
    cache.diamondUpperCached = 8;
    cache.diamondCrack = 3;
    cache.researchPointCrack = -100;
    cache.longEnergyLackLogTime = 12;
    cache.tutorialLockInstall = true;
    cache.tutorialInstallFixTarget = engine::Object::Create("tile");
    cache.playedMode = StageMode::Chapter;
    cache.cachedTimeScale = 0.5f;

    cache.Init();
    EXPECT_FALSE(cache.playedStage.has_value());
    EXPECT_EQ(cache.spdMode, SpeedMode::x1);
    EXPECT_EQ(cache.stageResultBefore, RuntimeCacheMan::WinState::None);
    EXPECT_EQ(cache.pvpResultBefore, RuntimeCacheMan::WinState::None);
    EXPECT_EQ(cache.stageWaveCount, 0);
    EXPECT_EQ(cache.stageKeyGetCount, 0);
    EXPECT_EQ(cache.expUpperCached, 0);
    EXPECT_EQ(cache.diamondUpperCached, 0);
    EXPECT_EQ(cache.diamondCrack, 0);
    EXPECT_FLOAT_EQ(cache.longEnergyLackLogTime, 0);
    EXPECT_FALSE(cache.tutorialLockInstall);
    EXPECT_EQ(cache.tutorialInstallFixTarget, nullptr);
    EXPECT_EQ(cache.playedMode, StageMode::None);
    // The score isn't zeroed with the rest: it is still the save's 900.
    EXPECT_EQ(cache.pvpScore, 900);
    EXPECT_FALSE(cache.isPlayingPvp);
    EXPECT_EQ(cache.pvpBeforePosition, PVP::PvpMode::none);
    // left as they were
    EXPECT_EQ(cache.researchPointCrack, -100);
    // The streak survives although pvpBeforePosition is back to none, so the next match counts as
    // a first one and moves neither counter.
    EXPECT_EQ(cache.invaderContinousPlayCount, 1);
    EXPECT_FLOAT_EQ(cache.cachedTimeScale, 0.5f);
}

// None answers no to both questions, so "not won" can't be taken for "lost" before a result
// exists.
TEST_F(RuntimeCacheManTest, ResultQuestionsCountAGiveUpAsALoss) {
    using WinState = RuntimeCacheMan::WinState;
    struct Case {
        WinState state;
        bool win;
        bool lose;
    };
    for (const Case& c : std::vector<Case>{{WinState::None, false, false},
                                           {WinState::Win, true, false},
                                           {WinState::Lose, false, true},
                                           {WinState::GiveUp, false, true}}) {
        SCOPED_TRACE(engine::ToString(c.state));
        // Stage and PVP results live in separate fields; both get the same state so that one table
        // serves all four questions.
        Cache().stageResultBefore = c.state;
        Cache().pvpResultBefore = c.state;
        EXPECT_EQ(Cache().IsWinBefore(), c.win);
        EXPECT_EQ(Cache().IsLoseBefore(), c.lose);
        EXPECT_EQ(Cache().IsPvpWinBefore(), c.win);
        EXPECT_EQ(Cache().IsPvpLoseBefore(), c.lose);
    }
}

TEST_F(RuntimeCacheManTest, TheCacheOutlivesASceneChange) {
    Cache().stageKeyGetCount = 4;
    RuntimeCacheMan* before = RuntimeCacheMan::In();
    // Belongs to the old scene; its reference turning null below proves that the scene really was
    // replaced, without which the cache's survival would show nothing.
    engine::Ref<engine::Object> sceneObject = engine::Object::Create("of the old scene");
    engine::SceneManager& scenes = harness.GetRuntime().Scenes();
    scenes.Register(1, "Lobby", [](engine::Scene&) {});
    scenes.Load(1);
    // The load takes effect while frames are stepped, so the checks must come after them.
    harness.StepFrames(2);
    EXPECT_EQ(sceneObject.Get(), nullptr);
    // The same address and the kept count together rule out a cache that was destroyed and made
    // anew.
    EXPECT_EQ(RuntimeCacheMan::In(), before);
    EXPECT_EQ(Cache().stageKeyGetCount, 4);
}

}  // namespace
