// The first chapter stage played whole with a mouse: from the lobby the Game scene opens the
// battle panel, cards are dragged from the hand onto tiles, waves are started with the start
// button, level-up skills are picked by tapping a roulette column, and the stage result shows a
// win whose close button brings the lobby back. At a lucky-box rate of 100 % the same win offers the
// lucky box, whose boxes, ad offer and close button are tapped before the result closes. The
// tutorial stage, booted from an empty data folder, plays the same way (without its lessons) to its
// result.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "PointerPlayer.h"
#include "data/save/Asset.h"
#include "data/save/Cards.h"
#include "data/save/LocalData.h"
#include "data/save/UserDataMan.h"
#include "data/tables/Rules.h"
#include "data/tables/Stage.h"
#include "foundation/Port.h"
#include "progression/Pop_LuckyBox.h"
#include "support/AdDoubles.h"
#include "ui/ad/UIADButton.h"
#include "ui/behaviour/UICloseTimer.h"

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

// What the save holds of each asset and card a lucky box can give (reward id to amount).
std::map<std::string, int64_t> Held(const UI::Pop_LuckyBox& popup) {
    std::map<std::string, int64_t> held;
    LocalData& data = UserDataMan::data();
    for (const engine::Ref<UI::UISlotLuckyBox>& box : popup.slots) {
        const Reward& reward = box->reward;
        if (reward.kind == Reward::Kind::asset) held[reward.id] = data.asset()->Get(reward.id);
        if (reward.kind == Reward::Kind::card) held[reward.id] = data.cards()->GetTotalCount(reward.id);
    }
    return held;
}

int OpenedBoxes(const UI::Pop_LuckyBox& popup) {
    int opened = 0;
    for (const engine::Ref<UI::UISlotLuckyBox>& box : popup.slots)
        opened += box->GetState() == UI::UISlotLuckyBox::State::Opened ? 1 : 0;
    return opened;
}

TEST_F(ChapterRunTest, AWinAtFullLuckyBoxRateIsPlayedThroughTheBoxesAndTheAdBackToTheLobby) {
    PrepareSave([](LocalData& data) {
        AgreeTerms(data);
        data.stages()->StageClear(TutorialStage(), 0);
    });
    Start();
    ASSERT_TRUE(StepUntilScene(GameScene::Lobby));
    // The loaded rule's rate, raised for this run and put back after it.
    struct FullRate {
        int32_t& rate = const_cast<Tables::Rules::Data&>(Tables::Rules::Db().data).luckyBoxPopRate;
        const int32_t before = rate;
        FullRate() { rate = 100; }
        ~FullRate() { rate = before; }
    } fullRate;
    auto ads = std::make_shared<gametest::AnsweredAds>();
    ScopedPort<AdsManager> adsPort{ads};
    ScopedPort<InternetChecker> checkerPort{std::make_shared<gametest::OnlineChecker>()};
    UserDataMan::cacheData()->SetStage(kFirstStage);
    GameMan::ChangeScene(GameScene::Game);
    ASSERT_TRUE(StepUntilScene(GameScene::Game));
    ASSERT_TRUE(StepUntilBattle());
    Played played = PlayUntilResult(kBattleFrames);
    ASSERT_TRUE(played.resultShown) << Situation();
    auto* result = Opened<UI::Pop_StageResult>(UIID::Pop_StageResult);
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(result->data != nullptr && result->data->isWin && result->data->starCount >= 1);

    UI::Pop_LuckyBox* box = nullptr;
    ASSERT_TRUE(harness.StepUntil(600, [&] {
        box = Opened<UI::Pop_LuckyBox>(UIID::Pop_LuckyBox);
        return box != nullptr && !box->slots.empty() && Clickable(box->slots[0]->btn.Get());
    })) << "the lucky box opened over the won result";
    const engine::Ref<UI::Pop_LuckyBox> held(box);
    ASSERT_EQ(box->slots.size(), static_cast<size_t>(UI::Pop_LuckyBox::kBoxCount));
    const int keys = box->keyCount;
    ASSERT_GT(keys, 0);
    const std::map<std::string, int64_t> before = Held(*box);
    std::map<std::string, int64_t> expected = before;
    for (const engine::Ref<UI::UISlotLuckyBox>& each : box->slots) {
        const Reward& reward = each->reward;
        EXPECT_TRUE(reward.kind == Reward::Kind::asset || reward.kind == Reward::Kind::card)
            << "a box gives an asset or a card, its card-grade box drawn already: " << reward.id;
        expected[reward.id] += reward.quantity;
    }

    // One tap a box, from the left, until the keys are used.
    for (size_t i = 0; i < box->slots.size() && box->keyCount > 0; ++i) {
        const std::optional<glm::vec2> at = Clickable(box->slots[i]->btn.Get());
        ASSERT_TRUE(at) << "box " << i << " can be tapped";
        Tap(*at);
        EXPECT_EQ(box->slots[i]->GetState(), UI::UISlotLuckyBox::State::Opened) << "box " << i;
    }
    EXPECT_EQ(box->keyCount, 0);
    EXPECT_EQ(OpenedBoxes(*box), keys);

    // The ad offer, answered with a watched ad, opens every box left, once.
    std::optional<glm::vec2> adAt;
    ASSERT_TRUE(harness.StepUntil(300, [&] {
        adAt = box->adTimer ? Clickable(box->adTimer->btn.Get()) : std::nullopt;
        return adAt.has_value();
    })) << "the ad offer shows after the last key";
    Tap(*adAt);
    ASSERT_TRUE(harness.StepUntil(60, [&] { return !ads->pending.empty(); })) << "the tap asked for an ad";
    EXPECT_EQ(ads->pending.size(), 1u);
    ads->Answer(eResult::Success);
    harness.StepFrames(2);
    EXPECT_EQ(OpenedBoxes(*box), UI::Pop_LuckyBox::kBoxCount);
    EXPECT_EQ(Held(*box), expected) << "each box's reward reached the save once";

    // The close button, then the result's close, back to the lobby.
    ASSERT_TRUE(harness.StepUntil(600, [&] {
        if (!held || held->isClosed) return true;
        if (const std::optional<glm::vec2> at = Clickable(held->btnClose.Get())) Tap(*at);
        return !held || held->isClosed;
    })) << "the lucky box was closed with its button";
    ASSERT_TRUE(harness.StepUntil(600, [&] { return CloseResult(); })) << "the result was closed";
    ASSERT_TRUE(StepUntilScene(GameScene::Lobby)) << "the run reached the lobby";
    EXPECT_TRUE(ads->pending.empty());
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
