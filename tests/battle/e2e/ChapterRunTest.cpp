// The first chapter stage played whole with a mouse: from the lobby the Game scene opens the
// battle panel, cards are dragged from the hand onto tiles, waves are started with the start
// button, level-up skills are picked by tapping a roulette column, and the stage result shows a
// win whose close button brings the lobby back. The tutorial stage, booted from an empty data
// folder, plays the same way (without its lessons) to its result.
#include <gtest/gtest.h>

#include <string>

#include "PointerPlayer.h"
#include "data/save/LocalData.h"
#include "data/save/UserDataMan.h"
#include "data/tables/Stage.h"

namespace e2etest {
namespace {

constexpr const char* kFirstStage = "normal_1_1";
// Five waves at speed x1 with the pauses between them: well under ten minutes of play.
constexpr int kBattleFrames = 60 * 60 * 10;

class ChapterRunTest : public PointerPlayer {};

TEST_F(ChapterRunTest, TheFirstStageIsWonWithTheMouseAndTheResultLeadsBackToTheLobby) {
    PrepareSave([](LocalData& data) {
        AgreeTerms(data);
        data.stages()->StageClear(TutorialStage(), 0);
    });
    Start();
    ASSERT_TRUE(StepUntilScene(GameScene::Lobby));
    UserDataMan::cacheData()->SetStage(kFirstStage);
    GameMan::ChangeScene(GameScene::Game);
    ASSERT_TRUE(StepUntilScene(GameScene::Game));
    ASSERT_TRUE(StepUntilBattle()) << "the stage plays with its panel and a full hand";
    ASSERT_EQ(Stage()->stageId(), kFirstStage);

    // The first wave waits for the start button; cards go down before it.
    UI::Pan_Stage* panel = Panel();
    ASSERT_TRUE(harness.StepUntil(600, [panel] { return panel->uiWaveCon->starter->isWaitStartBtnPush; }))
        << "the start button is offered";

    Played played = PlayUntilResult(kBattleFrames);
    ASSERT_TRUE(played.resultShown) << "the stage ended with its result popup after " << played.builds
                                    << " builds and " << played.waveStarts << " wave starts: " << Situation();
    EXPECT_GE(played.builds, 3) << "cards were dragged onto tiles";
    EXPECT_GE(played.waveStarts, 1) << "the first wave was started with the button";
    EXPECT_GE(played.skillPicks, 1) << "a level-up offered the roulette";
    EXPECT_EQ(played.pickedLevelsUp, played.skillPicks) << "each picked column's skill was taken";
    EXPECT_GT(played.countdownsSeen, 0) << "the waves after the first counted down";
    EXPECT_EQ(played.countdownsOnField, played.countdownsSeen) << "the countdown stood over the battlefield";

    auto* result = Opened<UI::Pop_StageResult>(UIID::Pop_StageResult);
    ASSERT_NE(result, nullptr);
    ASSERT_NE(result->data, nullptr);
    EXPECT_TRUE(result->data->isWin) << "the run won";
    EXPECT_EQ(result->data->curWave, result->data->maxWave);
    EXPECT_GE(result->data->starCount, 1);

    // The close buttons come after the lucky-box check; the close saves and returns to the lobby.
    ASSERT_TRUE(harness.StepUntil(600, [&] { return CloseResult(); })) << "the result was closed";
    ASSERT_TRUE(StepUntilScene(GameScene::Lobby));
    EXPECT_GE(UserDataMan::data().stages()->GetStarCount(kFirstStage), 1) << "the clear was kept";
}

TEST_F(ChapterRunTest, TheTutorialStageBootedFromAnEmptyFolderPlaysToItsResult) {
    Start();
    ASSERT_TRUE(StepUntilScene(GameScene::Tutorial)) << "a first start plays the tutorial";
    ASSERT_TRUE(StepUntilBattle()) << "the tutorial stage plays with its panel and a full hand";
    EXPECT_EQ(Stage()->stageId(), TutorialStage());

    Played played = PlayUntilResult(kBattleFrames);
    ASSERT_TRUE(played.resultShown) << "the stage ended with its result popup after " << played.builds
                                    << " builds and " << played.waveStarts << " wave starts: " << Situation();
    EXPECT_GE(played.builds, 1);
    EXPECT_GE(played.waveStarts, 1);
    auto* result = Opened<UI::Pop_StageResult>(UIID::Pop_StageResult);
    ASSERT_NE(result, nullptr);
    ASSERT_NE(result->data, nullptr);
    EXPECT_TRUE(result->data->isWin);

    // The tutorial's close buttons come at once; closing leaves the tutorial for the lobby.
    ASSERT_TRUE(harness.StepUntil(120, [&] { return CloseResult(); })) << "the result was closed";
    ASSERT_TRUE(StepUntilScene(GameScene::Lobby));
    EXPECT_TRUE(UserDataMan::data().stages()->EverPlayedBefore(TutorialStage())) << "the tutorial stage is kept";
}

}  // namespace
}  // namespace e2etest
