// StageWorld: the outcome decided once, the stars a stage's end is worth and where they are kept,
// the clear held back by a hidden monster, the loss when the last treasure is stolen, and the way
// back to the lobby.
#include <string>

#include "battle/world/GTimer.h"
#include "battle/world/Status.h"
#include "battle/world/chapter/ChapterTestWorld.h"
#include "data/rules/RuntimeCacheMan.h"
#include "data/rules/StatResearch.h"
#include "data/rules/UserMan.h"
#include "data/tables/AutoSettings.h"

namespace chaptertest {
namespace {

using WinState = StageBase::WinState;

// One way a stage can end. On a win the stars are inRoom + onMap: 2 + 1 = 3, or 1 + 0 = 1. The
// other ends give 0 even with three treasures in the room.
struct StarCase {
    const char* name;
    WinState end;
    int32_t inRoom;  // of 3
    int32_t onMap;   // treasures out of the room, still alive
    int32_t stars;
};

TEST_F(ChapterWorld, StarsCountTheTreasuresLeftOnAWinAndEveryEndIsSaved) {
    const StarCase cases[] = {
        {"win, all three in the room", WinState::Win, 3, 0, 3},
        {"win, two in the room and one dropped on the map", WinState::Win, 2, 1, 3},
        {"win, one left in the room", WinState::Win, 1, 0, 1},
        {"loss", WinState::Lose, 3, 0, 0},
        {"give-up", WinState::GiveUp, 3, 0, 0},
    };
    for (const StarCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one save, one stage and one analytics log, so what the last case left
        // must go first. A win still in the save could satisfy HasRecord for the loss that
        // follows, and the size checks below expect this case's entries alone.
        UserDataMan::data().stages()->Clear();
        stage->results.clear();
        analytics.reports.clear();
        Start(3, c.inRoom);
        for (int32_t i = 0; i < c.onMap; ++i)
            TreasureOnMap();

        stage->GameOver(c.end);
        ASSERT_TRUE(StepToResult());

        const std::string id = CurrentStage();
        EXPECT_TRUE(HasRecord(id)) << "a loss or give-up is still booked, with 0 stars";
        EXPECT_EQ(SavedStars(id), c.stars);
        ASSERT_EQ(stage->results.size(), 1u);
        EXPECT_EQ(stage->results[0]->starCount, c.stars);
        EXPECT_EQ(stage->results[0]->isWin, c.end == WinState::Win);
        ASSERT_EQ(analytics.reports.size(), 1u);
        EXPECT_EQ(analytics.reports[0].stageId, id);
        // The result record shows a loss and a give-up alike, both with isWin false. The report
        // tells them apart because it carries the end itself.
        EXPECT_EQ(analytics.reports[0].winState, static_cast<int32_t>(c.end));
        EXPECT_EQ(analytics.reports[0].star, c.stars);
        CloseResult();
        // 20 frames are 1.25 s, enough for the wait of 1 s to run out, so this scene change does
        // not fall into the next case's battle.
        harness.StepFrames(20);  // Fin, then the scene change after 1 s
    }
}

TEST_F(ChapterWorld, TheTutorialStageGivesNoStarsEvenOnAFullWin) {
    // The stage has to be chosen before Start. The treasures are those of the three-star row
    // above, so the tutorial id is what brings the stars down to 0.
    SelectStage(Tables::Stage::GenTutorialStageId());
    Start(3, 3);
    stage->GameOver(WinState::Win);
    ASSERT_TRUE(StepToResult());
    EXPECT_EQ(stage->results[0]->starCount, 0);
    EXPECT_EQ(SavedStars(CurrentStage()), 0);
    EXPECT_EQ(analytics.reports.at(0).star, 0);
}

TEST_F(ChapterWorld, ASecondGameOverIsIgnored) {
    Start();
    stage->GameOver(WinState::Win);
    // This call must change nothing: the outcome, the gameOvers count and the cached result below
    // all still belong to the win.
    stage->GameOver(WinState::Lose);
    EXPECT_EQ(stage->curWinState, WinState::Win);
    EXPECT_EQ(gameOvers, 1);
    EXPECT_EQ(RuntimeCacheMan::In()->stageResultBefore, WinState::Win);

    ASSERT_TRUE(StepToResult());
    stage->GameOver(WinState::GiveUp);  // during the end sequence as well
    harness.StepFrames(5);
    EXPECT_EQ(stage->curWinState, WinState::Win);
    EXPECT_EQ(stage->results.size(), 1u);
    EXPECT_EQ(analytics.reports.size(), 1u);
    EXPECT_TRUE(stage->results[0]->isWin);
}

TEST_F(ChapterWorld, AHiddenMonsterHoldsTheClearUntilTheNextDeath) {
    Start();
    waves->curWave = waves->maxWave();  // the last wave: its clear wins the stage
    waves->state = WaveController::WaveState::Running;
    unittest::TestMonster* digging = Monster();
    unittest::TestMonster* walking = Monster();
    // Both flags are needed to hide the monster: it lives on but is not activating, so a count of
    // activating monsters alone would miss it.
    digging->status()->isDisappear = true;
    digging->active = false;  // underground it does not count as activating

    Kill(walking);
    // With the walking monster dead, 40 frames (2.5 s) give a wrong clear the time to happen.
    harness.StepFrames(40);
    EXPECT_EQ(waves->state, WaveController::WaveState::Running) << "cleared while a monster was underground";
    EXPECT_EQ(stage->curWinState, WinState::None);

    digging->status()->isDisappear = false;
    // With nobody hidden any more, this death lets the wave clear, and as curWave equals maxWave
    // the clear wins the stage.
    Kill(digging);
    ASSERT_TRUE(harness.StepUntil(kFrames, [this] { return stage->curWinState != WinState::None; }));
    EXPECT_EQ(stage->curWinState, WinState::Win);
}

TEST_F(ChapterWorld, TheResultIsOnDiskWhileTheResultPopupIsStillOpen) {
    Start(3, 2);
    const std::string id = CurrentStage();
    // The save is searched as text for the stage id, so the id must be absent beforehand.
    // Otherwise the last check would pass on old content.
    ASSERT_EQ(SavedFile().find(id), std::string::npos) << "the fixture's save already holds the stage";

    stage->GameOver(WinState::Win);
    ASSERT_TRUE(StepToResult());
    ASSERT_TRUE(stage->resultPopups.at(0));
    // The popup has to be open at this moment, or the next check could not show that saving does
    // not wait for the close.
    EXPECT_FALSE(stage->resultPopups[0]->isClosed);
    EXPECT_NE(SavedFile().find(id), std::string::npos) << "the clear was not written when the stage ended";
}

TEST_F(ChapterWorld, StealingTheLastTreasureLosesTheStageAndOneLeftDoesNot) {
    Start(2, 1);
    Treasure* carried = TreasureOnMap();
    unittest::TestMonster* thief = Monster();
    // The room's last one was taken; one still travels on the map.
    stage->treasureRoom->trCount = 0;
    // An empty room is not yet a loss: the treasure on the map counts while its object is active.
    stage->OnStolenTreasure(thief);
    EXPECT_EQ(stage->curWinState, WinState::None);

    carried->Owner()->SetActive(false);  // carried out of the map
    // Now 0 are in the room and 0 active on the map, so this theft ends the stage.
    stage->OnStolenTreasure(Monster());
    EXPECT_EQ(stage->curWinState, WinState::Lose);
    ASSERT_TRUE(StepToResult());
    EXPECT_EQ(SavedStars(CurrentStage()), 0);
}

TEST_F(ChapterWorld, TheEndReturnsToTheLobbyOnceTheResultCloses) {
    Start();
    stage->GameOver(WinState::Lose);
    ASSERT_TRUE(StepToResult());
    // 2.5 s is well past the 1 s before a scene change, so an empty list here means that the end
    // waits for the popup.
    harness.StepFrames(40);
    EXPECT_TRUE(stage->scenes.empty()) << "left before the result popup closed";

    CloseResult();
    ASSERT_TRUE(harness.StepUntil(kFrames, [this] { return !stage->scenes.empty(); }));
    EXPECT_EQ(stage->scenes, std::vector<GameScene>{GameScene::Lobby});
}

TEST_F(ChapterWorld, WithoutAResultScreenTheEndGoesOnToTheLobby) {
    // No result popup comes in this test, so it waits for the scene change directly and does not
    // call StepToResult.
    stage->resultOpens = false;
    Start();
    stage->GameOver(WinState::GiveUp);
    ASSERT_TRUE(harness.StepUntil(kFrames, [this] { return !stage->scenes.empty(); }));
    EXPECT_EQ(stage->scenes, std::vector<GameScene>{GameScene::Lobby});
}

TEST_F(ChapterWorld, AStartWithoutBonusesSendsStageStartOnce) {
    Start();
    harness.StepFrames(10);
    EXPECT_EQ(stageStarts, 1);
}

TEST_F(ChapterWorld, ACertainResearchBonusOpensTheSkillPickAndStageStartWaitsForItsClose) {
    // A research stat of 100 percent takes the chance out of the bonus. It must be in place before
    // Start.
    UserMan::In()->rStat = std::make_shared<StatResearch>();
    (*UserMan::In()->rStat)[STAT::R_RandomUserSkillGet] = 100.0f;  // percent
    Start();
    harness.StepFrames(20);  // 1.25 s: still inside the 1.5 s delay
    EXPECT_TRUE(stage->pickLevels.empty());
    // 30 frames in all make 1.875 s, past the 1.5 s delay.
    harness.StepFrames(10);
    ASSERT_EQ(stage->pickLevels, std::vector<int32_t>{1});  // the battle's user-skill level
    harness.StepFrames(10);
    EXPECT_EQ(stageStarts, 0) << "the wave offer came while the pick was open";

    stage->picks.at(0)->isClosed = true;
    harness.StepFrames(2);
    EXPECT_EQ(stageStarts, 1);
}

TEST_F(ChapterWorld, TheResultRecordCarriesTheStageTheWavesAndTheGainsInOrder) {
    Start(3, 3);
    // The amounts differ, so a swapped pair would show, and they are given in the reverse of the
    // order the record must have.
    stage->data.GetGold(40);
    stage->data.GetKey(2);
    stage->data.getDiamond = 1;
    stage->GameOver(WinState::Win);
    ASSERT_TRUE(StepToResult());

    const UI::Pop_StageResult::Data& record = *stage->results.at(0);
    const Tables::Stage::Data* row = Tables::Stage::Get(CurrentStage());
    EXPECT_EQ(record.stage.Get(), stage);
    EXPECT_EQ(record.stageId, CurrentStage());
    EXPECT_EQ(record.chapterId, row->chapterId);
    EXPECT_EQ(record.chapterNo, row->chapterNo);
    EXPECT_EQ(record.stageNo, row->stageNo);
    EXPECT_EQ(record.curWave, waves->curWave);
    EXPECT_EQ(record.maxWave, waves->maxWave());
    std::vector<std::string> keys;
    for (const auto& [key, value] : record.assets)
        keys.push_back(key);
    // The order of iteration matters here; the lookups by key below would not notice a change in
    // it.
    EXPECT_EQ(keys, (std::vector<std::string>{"diamond", "key", "gold"}));
    EXPECT_EQ(record.assets.Get("diamond"), 1);
    EXPECT_EQ(record.assets.Get("key"), 2);
    EXPECT_EQ(record.assets.Get("gold"), 40);
}

TEST_F(ChapterWorld, TheKeptSpeedReturnsAtTheStartAndTheEndKeepsItAndPlaysOnAtX1) {
    RuntimeCacheMan::In()->spdMode = SpeedMode::x2;
    Start();
    EXPECT_EQ(GTimer::In()->GetMode(), SpeedMode::x2);
    // x3 differs from the x2 kept at the start, so finding x3 in the cache later proves that the
    // end stored the current speed, although the timer itself went back to x1.
    GTimer::In()->SetMode(SpeedMode::x3, true);  // the player sped up during the battle

    stage->GameOver(WinState::Win);
    ASSERT_TRUE(StepToResult());
    EXPECT_EQ(RuntimeCacheMan::In()->spdMode, SpeedMode::x3);
    EXPECT_EQ(GTimer::In()->GetMode(), SpeedMode::x1);
}

TEST_F(ChapterWorld, TheAutoPlayerStartsAtX4AndSendsStageStartAtOnce) {
    AutoSettings* settings = AutoSettings::In();
    ASSERT_NE(settings, nullptr);
    settings->AutoBuilder = true;
    Start();
    // Mode and count are copied before Forget, so the checks describe the battle as it started
    // with AutoBuilder on. The test steps no frames of its own after Start, since stage start must
    // not need any.
    const SpeedMode mode = GTimer::In()->GetMode();
    const int starts = stageStarts;
    AutoSettings::Forget();
    EXPECT_EQ(mode, SpeedMode::x4);
    EXPECT_EQ(starts, 1);
}

}  // namespace
}  // namespace chaptertest
