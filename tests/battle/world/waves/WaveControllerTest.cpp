// The waves of a chapter stage: wave rows by wave number and their group draws, the start and its
// early-start bonus, the parties on their delays, the clear, the token draw and the skill picks.
#include "battle/world/WaveController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "battle/world/waves/WaveTestWorld.h"

namespace {

using wavetest::Strings;
using wavetest::WaveWorld;

class WaveControllerTest : public WaveWorld {};

// Waves 1-2 draw two different groups of the first row; wave 3 moves to the second row and its
// draws start afresh; the last wave wins without a token draw or "WaveReady".
TEST_F(WaveControllerTest, RowsBySpanAndTheirGroupDrawsUpToTheWin) {
    EXPECT_EQ(waves->maxWave(), 5);
    struct Seen {
        std::string row;
        Strings groups;
    };
    std::vector<Seen> seen;
    for (int wave = 1; wave <= 5; ++wave) {
        SCOPED_TRACE(wave);
        EXPECT_EQ(waves->curWave, wave);
        PlayWave();
        seen.push_back({waves->curWaveId, waves->groups});
    }
    const Strings rows = {"wt_a", "wt_a", "wt_b", "wt_b", "wt_b"};
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(seen[i].row, rows[i]);
        const size_t drawnInRow = i < 2 ? i + 1 : i - 1;
        ASSERT_EQ(seen[i].groups.size(), drawnInRow) << "the row's draws so far, and only those";
        EXPECT_EQ(std::set<std::string>(seen[i].groups.begin(), seen[i].groups.end()).size(), drawnInRow)
            << "a group is not drawn twice in one row";
        for (const std::string& group : seen[i].groups)
            EXPECT_EQ(group.substr(0, 4), i < 2 ? "wt_a" : "wt_b");
    }
    EXPECT_EQ(waves->curWave, 5) << "never past the last wave";
    EXPECT_EQ(stage->curWinState, StageBase::WinState::Win);
    stage->GameOver(StageBase::WinState::Lose);
    EXPECT_EQ(stage->curWinState, StageBase::WinState::Win) << "the stage is decided once";
    EXPECT_EQ(readies.size(), 4u) << "no WaveReady after the last wave";
    ASSERT_EQ(readies.size(), 4u);
    EXPECT_EQ(readies[1]->id, "wt_b") << "wave 3 is ready with the second row";
    EXPECT_EQ(RuntimeCacheMan::In()->stageWaveCount, 5);
}

// More waves than groups: the third draw of the row finds every group used and starts the row
// over instead of drawing for ever.
TEST_F(WaveControllerTest, ARowWithTooFewGroupsStartsItsDrawsOverRatherThanHanging) {
    UserDataMan::cacheData()->stageId = "wt_shortage";
    waves->Init(stage);
    PlayWave();
    PlayWave();
    waves->StartWave(0.0f);
    EXPECT_EQ(waves->state, WaveController::WaveState::Running);
    ASSERT_EQ(waves->groups.size(), 1u);
    EXPECT_TRUE(waves->groups[0] == "wt_a1" || waves->groups[0] == "wt_a2");
    EXPECT_TRUE(harness.LogLines().Contains("its draws start over"));
}

TEST_F(WaveControllerTest, AStartWhileAWaveRunsIsIgnored) {
    waves->StartWave(0.0f);
    const std::string group = waves->curGroup;
    const float manaBefore = mana->mana();
    harness.StepFrames(2);
    waves->StartWave(7.9f);
    waves->StartWave(0.0f);
    EXPECT_EQ(waves->groups, Strings{group});
    EXPECT_EQ(mana->mana(), manaBefore) << "no early-start bonus for an ignored start";
    EXPECT_EQ(RuntimeCacheMan::In()->stageWaveCount, 1);
    EXPECT_EQ(Sent("WaveGroupGenStart"), 1);
}

// Divisor 2, bonus 3: truncate(left) / 2 * 3 + 1.
TEST_F(WaveControllerTest, TheEarlyStartBonusReachesTheManaPool) {
    struct Case {
        float leftTime;
        float bonus;
    };
    for (const Case& c : {Case{7.9f, 10.0f}, Case{0.5f, 1.0f}, Case{0.0f, 0.0f}}) {
        SCOPED_TRACE(c.leftTime);
        const float before = mana->mana();
        waves->StartWave(c.leftTime);
        EXPECT_FLOAT_EQ(mana->mana() - before, c.bonus);
        waves->EndWave();
    }
}

// Party 1 (two monsters 0.5 s apart) after 1 s, party 2 (one monster) 2 s after party 1 ended,
// in game time: at time scale 2 a wait on real time would take twice as long. An awaited routine
// is seen ending one frame late, hence the tolerance of two frames.
TEST_F(WaveControllerTest, TwoPartiesSpawnOnTheirDelaysAndTermsWithTheirEvents) {
    UserDataMan::cacheData()->stageId = "wt_party";
    waves->Init(stage);
    engine::Time::SetScale(2.0f);
    waves->GenerateWave("wt_two");
    const double start = Now();
    EXPECT_EQ(waves->state, WaveController::WaveState::Running);
    EXPECT_EQ(waves->curWaveGenMonsterCount, 3);

    std::vector<double> spawnedAt;
    std::vector<double> completeAt;
    int completes = 0;
    ASSERT_TRUE(harness.StepUntil(kFrames, [&] {
        while (spawnedAt.size() < stage->cUnit.monsters.size())
            spawnedAt.push_back(Now() - start);
        if (Sent("WaveGroupGenComplete") > completes) {
            ++completes;
            completeAt.push_back(Now() - start);
        }
        return completes == 2;
    }));
    const double frame = 2 * 0.0625;  // game time per frame at scale 2
    const std::vector<double> spawns = {1.0, 1.5, 4.0};
    const std::vector<double> ends = {2.0, 4.5};
    ASSERT_EQ(spawnedAt.size(), spawns.size());
    ASSERT_EQ(completeAt.size(), ends.size());
    for (size_t i = 0; i < spawns.size(); ++i)
        EXPECT_NEAR(spawnedAt[i], spawns[i], 2 * frame) << "monster " << i;
    for (size_t i = 0; i < ends.size(); ++i)
        EXPECT_NEAR(completeAt[i], ends[i], 2 * frame) << "party " << i << " completes after its last term";
    EXPECT_EQ(Sent("WaveGroupGenStart"), 1);
    EXPECT_EQ(groupCounts, std::vector<int32_t>{2});
    EXPECT_EQ(Sent("WavePartyGenStart"), 2);
    EXPECT_EQ(waves->leftMonsterCountBeGenerate, 0);
    EXPECT_FALSE(waves->monsterGenCo) << "the monster routine forgets itself when it ends";
    EXPECT_EQ(waves->state, WaveController::WaveState::Running) << "running until the wave ends";
}

// The clear comes only when nothing is left to spawn and no monster lives; it ends the wave,
// then makes the next one ready with its row.
TEST_F(WaveControllerTest, TheClearWaitsForTheLastMonsterThenMakesTheNextWaveReady) {
    UserDataMan::cacheData()->stageId = "wt_party";
    waves->Init(stage);
    waves->GenerateWave("wt_two");
    ASSERT_TRUE(harness.StepUntil(kFrames, [&] { return stage->cUnit.monsters.size() == 2; }));
    for (unittest::TestMonster* monster : Alive())
        Kill(monster);
    harness.StepFrames(8);
    EXPECT_EQ(Sent("WaveClear"), 0) << "the second party is still to spawn";

    ASSERT_TRUE(harness.StepUntil(kFrames, [&] { return waves->leftMonsterCountBeGenerate == 0; }));
    auto alive = Alive();
    ASSERT_EQ(alive.size(), 1u);
    harness.StepFrames(2);
    EXPECT_EQ(Sent("WaveClear"), 0);
    Kill(alive[0]);
    EXPECT_EQ(Sent("WaveClear"), 1) << "at once";
    EXPECT_EQ(waves->state, WaveController::WaveState::Idle);
    // A second clear while the first pauses must not cancel the next wave.
    waves->ClearWave();
    ASSERT_TRUE(harness.StepUntil(kFrames, [&] { return !readies.empty(); }));
    EXPECT_EQ(Sent("WaveClear"), 1);
    EXPECT_EQ(waves->curWave, 2);
    ASSERT_EQ(readies.size(), 1u);
    EXPECT_EQ(readies[0], Tables::Wave::Get("wt_parties"));
    harness.StepFrames(20);
    EXPECT_EQ(readies.size(), 1u);
    EXPECT_EQ(Sent("WaveStart"), 0) << "the developer auto-start is off";
}

}  // namespace

namespace {

// The clear of wave 1 (10 experience; levels 1 and 2 need 4 each) with tokens on the map, or none.
class TokenDrawTest : public WaveWorld, public ::testing::WithParamInterface<int> {
protected:
    size_t IdleUITokens() const {
        auto* pool =
            Velmora::PoolingSystem::PoolMan::In()->FindPool<UI::UIToken>(PoolFactory::POOL_OBJ_UIToken);
        return pool != nullptr ? pool->QueueCount(UI::UIToken::TEMPLATE) : 0;
    }
};

TEST_P(TokenDrawTest, TheExperienceIsDrawnAndOneSkillPickOpensPerLevelGainedInTurn) {
    const int tokenCount = GetParam();
    SetSkillLevels({4, 4, 100});
    auto* panel = engine::Object::Create("Pan_Stage")->AddComponent<UI::Pan_Stage>();
    panel->expBar = engine::Object::Create("expBar");
    panel->expBar->Tf().SetPosition(glm::vec3(0.0f, 9.0f, 0.0f));
    stage->uiStage = panel;

    waves->StartWave(0.0f);
    ASSERT_TRUE(harness.StepUntil(kFrames, [&] { return waves->leftMonsterCountBeGenerate == 0; }));
    for (int i = 0; i < tokenCount; ++i) {
        Token* token = engine::Object::Create("Token")->AddComponent<Token>();
        token->Tf().SetPosition(glm::vec3(static_cast<float>(i), -4.0f, 0.0f));
        stageMan->GenerateUnit(token);
    }
    for (unittest::TestMonster* monster : Alive())
        Kill(monster);

    ASSERT_TRUE(harness.StepUntil(kFrames, [&] { return !waves->pickLevels.empty(); }));
    EXPECT_EQ(stage->data.lv, 3);
    EXPECT_EQ(stage->data.exp, 2);
    EXPECT_TRUE(stage->cUnit.tokens.empty()) << "every map token is collected";
    if (tokenCount > 0) {
        ASSERT_EQ(refreshes.size(), 1u) << "only the first UI token reports";
        EXPECT_EQ(refreshes[0].expBefore, 0);
        EXPECT_EQ(refreshes[0].expGained, 10);
        EXPECT_EQ(refreshes[0].lvBefore, 1);
        EXPECT_EQ(refreshes[0].lvUpCount, 2);
    } else {
        EXPECT_TRUE(refreshes.empty()) << "no token, no report";
    }
    EXPECT_EQ(IdleUITokens(), static_cast<size_t>(std::max(2, tokenCount)))
        << "every UI token arrived and went back";

    // The second pick waits for the first to close, and the next wave for the second.
    harness.StepFrames(40);
    EXPECT_EQ(waves->pickLevels, (std::vector<int32_t>{2}));
    waves->picks[0]->isClosed = true;
    ASSERT_TRUE(harness.StepUntil(kFrames, [&] { return waves->pickLevels.size() == 2; }));
    EXPECT_EQ(waves->pickLevels, (std::vector<int32_t>{2, 3}));
    harness.StepFrames(40);
    EXPECT_TRUE(readies.empty());
    waves->picks[1]->isClosed = true;
    ASSERT_TRUE(harness.StepUntil(kFrames, [&] { return !readies.empty(); }));
    EXPECT_EQ(waves->curWave, 2);
}

INSTANTIATE_TEST_SUITE_P(Tokens, TokenDrawTest, ::testing::Values(3, 0));

// A pick that cannot open is not waited for.
TEST_F(WaveControllerTest, ASkillPickThatDoesNotOpenDoesNotHoldTheNextWave) {
    SetSkillLevels({4, 4, 100});
    waves->pickOpens = false;
    PlayWave();
    EXPECT_EQ(waves->pickLevels, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(waves->curWave, 2);
}

}  // namespace
