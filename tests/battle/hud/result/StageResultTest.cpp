// The stage result popup: the record's progress and reached wave, the opening on unscaled time
// (bar, stars, rays), the gains row, the lucky-box gate and its wait before the close buttons, the
// tutorial's buttons, and the save written once by the close.
#include "battle/hud/Pop_StageResult.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/hud/result/ResultRewardSlots.h"
#include "battle/hud/result/ResultTestWorld.h"
#include "battle/hud/result/UIResultOpenAnimationController.h"
#include "battle/hud/result/UIResultRewardController.h"
#include "battle/hud/result/UIResultStar.h"
#include "data/rules/RuntimeCacheMan.h"
#include "data/tables/AutoSettings.h"
#include "engine/core/Time.h"
#include "foundation/Port.h"
#include "foundation/Rands.h"
#include "foundation/StringEx.h"
#include "progression/Pop_LuckyBox.h"
#include "progression/UISlotReward.h"
#include "ui/AndroidBack.h"

namespace {

using resulttest::ResultWorld;
using resulttest::SetLuckyBoxRate;
using UI::Pop_StageResult;

class StageResultTest : public ResultWorld {
protected:
    // The time scale is global and several tests set it to 0; without the reset the next test
    // would start with scaled time standing still.
    ~StageResultTest() override { engine::Time::SetScale(1.0f); }
};

// Works on the bare record, so neither the popup nor the result world is needed.
TEST(StageResultRecord, ProgressIsTheShareOfWavesClearedAndTheReachedWaveFollowsTheOutcome) {
    struct Case {
        const char* name;
        bool isWin;
        int32_t curWave;
        int32_t maxWave;
        float progress;
        int32_t reach;
    };
    // A win counts the current wave as cleared and a loss does not: a loss in wave 4 of 10 has
    // cleared 3, giving 3 / 10 = 0.3, while a win in wave 5 gives 5 / 10 = 0.5. With no waves at
    // all the progress is 0 rather than a division by zero.
    const Case cases[] = {
        {"a win in wave 10 of 10", true, 10, 10, 1.0f, 10},
        {"a loss in wave 4 of 10", false, 4, 10, 0.3f, 3},
        {"a win in wave 5 of 10", true, 5, 10, 0.5f, 5},
        {"a loss in the first wave", false, 1, 10, 0.0f, 0},
        {"a stage without waves", true, 0, 0, 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pop_StageResult::Data data;
        data.isWin = c.isWin;
        data.curWave = c.curWave;
        data.maxWave = c.maxWave;
        EXPECT_FLOAT_EQ(data.GetProgress(), c.progress);
        EXPECT_EQ(data.GetReachWave(), c.reach);
    }
}

TEST_F(StageResultTest, TheBarFillsToTheProgressOnUnscaledTimeUnderTheResultTexts) {
    engine::Time::SetScale(0.0f);  // the opening must not wait for the game speed
    struct Case {
        bool isWin;
        int32_t curWave;
        float progress;
        const char* resultId;
    };
    for (const Case& c : {Case{true, 10, 1.0f, "pop_stage_result01"}, Case{false, 4, 0.3f, "pop_stage_result02"}}) {
        SCOPED_TRACE(c.resultId);
        Pop_StageResult* popup = Open(Record(c.isWin, c.curWave, 10, c.isWin ? 3 : 0));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->txtResult->GetText(), "1-1 " + StringEx::ToLang(c.resultId));
        // The text shows the current wave even after a loss, so the second case reads "4 / 10"
        // while its bar stops at 0.3.
        EXPECT_EQ(popup->txtWave->GetText(), std::to_string(c.curWave) + " / 10");
        EXPECT_EQ(popup->objLoseTip->ActiveSelf(), !c.isWin);
        EXPECT_EQ(popup->animCon->winFxToggler->group().at(0)->ActiveSelf(), c.isWin);
        // Two samples pin down the fill: at 0.1 s the bar must be strictly between empty and its
        // target, and at 0.25 s it must rest on the target.
        harness.StepSeconds(0.1);
        EXPECT_GT(popup->animCon->progress->Value(), 0.0f);
        EXPECT_LT(popup->animCon->progress->Value(), c.progress);
        harness.StepSeconds(0.15);
        EXPECT_FLOAT_EQ(popup->animCon->progress->Value(), c.progress);
        popup->Close();
        harness.StepFrames(1);
    }
}

TEST_F(StageResultTest, StarsPopInOneAfterAnotherAndOnlyThreeLightTheRays) {
    engine::Time::SetScale(0.0f);
    // Three stars and two differ in just the last star and the rays, so the pair shows that both
    // depend on the full count.
    for (int32_t stars : {3, 2}) {
        SCOPED_TRACE(std::to_string(stars) + " stars");
        Pop_StageResult* popup = Open(Record(true, 10, 10, stars));
        ASSERT_NE(popup, nullptr);
        UI::UIResultOpenAnimationController& anim = *popup->animCon;
        // An assertion rather than an expectation, because the helpers below index the stars
        // without a bounds check.
        ASSERT_EQ(anim.stars.size(), 3u);
        // This is the object that is switched on and scaled. It is already active at scale 0
        // before its star grows, so being active alone does not mean the star can be seen.
        auto lit = [&anim](size_t i) { return anim.stars[i]->imgOn->Owner(); };
        auto fxOn = [&anim](size_t i) { return anim.stars[i]->fx->IsPlaying(); };

        harness.StepSeconds(0.45);  // the bar is full at 0.2 s; the first star grows from 0.5 s
        EXPECT_TRUE(lit(0)->ActiveSelf());
        EXPECT_FLOAT_EQ(lit(0)->Tf().LocalScale().x, 0.0f);
        EXPECT_FALSE(fxOn(0));
        // Now at 0.55 s: the first star's effect has started and the second's, due at 0.8 s, has
        // not. The next step reaches 0.85 s.
        harness.StepSeconds(0.1);
        EXPECT_TRUE(fxOn(0)) << "the first star's effect at 0.5 s";
        EXPECT_FALSE(fxOn(1));
        harness.StepSeconds(0.3);
        EXPECT_TRUE(fxOn(1)) << "the second at 0.8 s";
        harness.StepSeconds(0.8);  // 1.65 s: every star has grown, the rays had their chance
        EXPECT_FLOAT_EQ(lit(0)->Tf().LocalScale().x, 1.0f);
        EXPECT_FLOAT_EQ(lit(1)->Tf().LocalScale().x, 1.0f);
        // With two stars the third one's lit image must stay switched off, not merely unscaled.
        EXPECT_EQ(lit(2)->ActiveSelf(), stars == 3);
        EXPECT_EQ(anim.bgRayFx->IsPlaying(), stars == 3);
        popup->Close();
        harness.StepFrames(1);
    }
}

TEST_F(StageResultTest, TheGainsRowListsDiamondsKeysAndGoldAndLeavesOutZeros) {
    struct Case {
        const char* name;
        int32_t diamond, key, gold;
        std::vector<std::pair<std::string, int64_t>> listed;
    };
    // The expected lists also fix the order, diamond before key before gold, and a gain of 0
    // leaves no gap: 0, 2 and 150 give two entries, with the key first.
    const Case cases[] = {
        {"no diamonds", 0, 2, 150, {{"key", 2}, {"gold", 150}}},
        {"all three", 1, 2, 3, {{"diamond", 1}, {"key", 2}, {"gold", 3}}},
        {"only diamonds", 5, 0, 0, {{"diamond", 5}}},
        {"nothing", 0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto data = Record(false, 3, 10, 0, c.diamond, c.key, c.gold);
        Pop_StageResult* popup = Open(data);
        ASSERT_NE(popup, nullptr);
        UI::UIResultRewardController& row = *popup->rewardCon;
        // The first pass reads the slots made by the opening, the second those left by RefreshUI
        // at the end of the first. A refresh that appended would show doubled entries in the
        // second pass.
        for (int refresh = 0; refresh < 2; ++refresh) {  // a refresh lists the same again, not twice
            std::vector<std::pair<std::string, int64_t>> listed;
            for (const engine::Ref<UI::UISlot>& listedSlot : row.slots) {
                auto* slot = dynamic_cast<UI::UISlotReward*>(listedSlot.Get());
                ASSERT_NE(slot, nullptr);
                listed.emplace_back(slot->id, slot->count);
                EXPECT_EQ(slot->kind, Reward::Kind::asset);
                EXPECT_EQ(slot->uiKind, UI::UISlotReward::UIKind::stageResult);
                EXPECT_EQ(slot->Owner()->Parent(), row.holder.Get());
            }
            EXPECT_EQ(listed, c.listed);
            row.RefreshUI(data);
        }
        popup->Close();
        harness.StepFrames(1);
    }
}

// Without the progression's reward slots the row stays empty and says which gains it left out,
// the way the reward slot does when its pool has none.
TEST_F(StageResultTest, WithoutTheRewardSlotsTheGainsRowIsEmptyAndSaysSo) {
    // An empty port takes the place of the one the fixture installed, and it has to be in place
    // before the popup opens because the opening fills the row.
    ScopedPort<UI::ResultRewardSlots> none(nullptr);
    Pop_StageResult* popup = Open(Record(false, 3, 10, 0, 1, 0, 150));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->rewardCon->slots.empty());
    // One warning for each gain above zero: the diamond and the 150 gold make two, and the key
    // count of 0 adds none.
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Warning,
                                       "the progression's reward slot is not installed in this run"),
              2u);
    EXPECT_TRUE(harness.LogLines().Contains("diamond x1 is not listed"));
    popup->Close();
    harness.StepFrames(1);
}

// The popup component is created bare and given its record directly, without being opened, so
// HasLuckyBox is tested apart from the opening sequence and its timers.
TEST(StageResultLuckyBox, OnlyAWinWithStarsOffersItAtTheRulesRate) {
    engine::testing::Harness harness;
    // The tables must be loaded first, since SetLuckyBoxRate writes into the loaded rules.
    Tables::TableMan::Load(Tables::RefKind::Client, false);
    auto* popup = engine::Object::Create("Pop_StageResult")->AddComponent<Pop_StageResult>();
    struct Case {
        const char* name;
        bool isWin;
        int32_t stars;
        int32_t rate;
        bool offered;
    };
    // The first two cases each break one condition at a rate of 100, so the rate cannot be what
    // refuses the box. The last meets both conditions and is refused by the rate alone.
    const Case cases[] = {
        {"a loss with three stars", false, 3, 100, false},
        {"a win without stars", true, 0, 100, false},
        {"a win with one star", true, 1, 100, true},
        {"a win with three stars at rate 0", true, 3, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resulttest::SetLuckyBoxRate(c.rate);
        popup->data = std::make_shared<Pop_StageResult::Data>();
        popup->data->isWin = c.isWin;
        popup->data->starCount = c.stars;
        // At rates of 0 and 100 nothing is left to chance, so twenty draws in a row must all
        // agree.
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(popup->HasLuckyBox(), c.offered);
    }
    // The record of the last case is still set, a win with three stars, so from here the answer
    // depends on the rate alone.
    resulttest::SetLuckyBoxRate(30);
    // A fixed seed makes the count the same on each run, so the tolerance below cannot fail at
    // random.
    Rands::SetSeed(12345);
    int offered = 0;
    for (int i = 0; i < 2000; ++i)
        offered += popup->HasLuckyBox() ? 1 : 0;
    // 2000 draws at 30 % give 600 on average with a standard deviation of about 20, so a margin of
    // 80 is wide for a correct rate but still catches a clearly wrong one.
    EXPECT_NEAR(offered, 600, 80) << "about 30 in 100";
}

TEST_F(StageResultTest, TheLuckyBoxComesTwoSecondsInAndTheButtonsWaitForItsClose) {
    SetLuckyBoxRate(100);
    Pop_StageResult* popup = Open(Record(true, 10, 10, 2));
    ASSERT_NE(popup, nullptr);
    // At a rate of 100 the box is certain, so no button set may show from the moment the popup
    // opens.
    EXPECT_EQ(ShownButtons(*popup), -1);
    // The steps to 1.9 s and then 2.1 s bracket the two-second mark: no box before it, one after
    // it.
    harness.StepSeconds(1.9);
    EXPECT_EQ(LuckyBox(), nullptr);
    harness.StepSeconds(0.2);
    uitest::ProbeScreen* box = LuckyBox();
    ASSERT_NE(box, nullptr);
    const auto* param = dynamic_cast<const UI::Pop_LuckyBox::Param*>(box->lastParam.get());
    ASSERT_NE(param, nullptr);
    // The expected box kind is derived from the difficulty of the save's current stage, the row
    // the popup's parameter has to agree with.
    const Tables::Stage::Data* row = Tables::Stage::Get(UserDataMan::cacheData()->stageId);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(param->boxKind, engine::ToString(row->stageDiff));
    // Steps well past the box's opening to show that the buttons wait for the box to close and not
    // for a further delay.
    harness.StepSeconds(3.0);
    EXPECT_EQ(ShownButtons(*popup), -1) << "no close button while the lucky box is open";
    // Called on the popup itself, unlike the AndroidBack::Press below, so its own refusal is
    // tested even though the box is open.
    popup->OnAndroidBack();
    EXPECT_FALSE(popup->isClosed) << "the back key skipped the lucky box";

    // The buttons appear only after the box closes, and the two frames give the waiting popup a
    // chance to notice it.
    box->Close();
    harness.StepFrames(2);
    EXPECT_EQ(ShownButtons(*popup), Pop_StageResult::kWinButtons);
    AndroidBack::Press();
    EXPECT_TRUE(popup->isClosed) << "the back key closes the popup once its buttons show";
}

// The auto-player's switches (those --autoplay sets): a won stage at a lucky-box rate of 100 %
// must not leave the run waiting on a box nobody opens; the result closes itself.
TEST_F(StageResultTest, UnderTheAutoPlayerAWinAtFullLuckyBoxRateClosesWithoutTheBox) {
    AutoSettings* settings = AutoSettings::In();
    ASSERT_NE(settings, nullptr);
    // A copy by value, since the test changes the shared settings object in place and later tests
    // read the same one.
    const AutoSettings saved = *settings;
    settings->AutoBuilder = true;
    settings->WaveAutoStart = true;
    settings->UserSkillAutoSelect = true;
    settings->AutoStageExit = true;
    SetLuckyBoxRate(100);
    Pop_StageResult* popup = Open(Record(true, 10, 10, 3, 0, 2, 100));
    ASSERT_NE(popup, nullptr);
    // The popup is expected to close on its own during the steps and its object may be gone
    // afterwards, so it is watched through a Ref and not through the raw pointer.
    const engine::Ref<Pop_StageResult> held(popup);
    harness.StepSeconds(6.0);
    const bool boxOpened = LuckyBox() != nullptr;
    // A popup that no longer exists counts as closed; testing the Ref first keeps isClosed from
    // being read on a destroyed object.
    const bool closed = !held || held->isClosed;
    *settings = saved;
    EXPECT_FALSE(boxOpened) << "the auto-player is offered no lucky box";
    EXPECT_TRUE(closed) << "the result closed itself, so the run goes on";
}

TEST_F(StageResultTest, ButtonSetsByOutcomeAndScene) {
    SetLuckyBoxRate(0);
    struct Case {
        const char* name;
        bool tutorial;
        bool isWin;
        int buttons;
        bool starRow;
    };
    // The tutorial changes the buttons for a loss only, a win keeps the usual set. The star row is
    // hidden in the tutorial whatever the outcome.
    const Case cases[] = {
        {"a win", false, true, Pop_StageResult::kWinButtons, true},
        {"a loss", false, false, Pop_StageResult::kLoseButtons, true},
        {"a loss in the tutorial", true, false, Pop_StageResult::kTutorialLoseButtons, false},
        {"a win in the tutorial", true, true, Pop_StageResult::kWinButtons, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each record names chapter 1, stage 1, so the saved stage id is all that tells the popup
        // it is in the tutorial. It must be set before the popup opens.
        UserDataMan::cacheData()->stageId = c.tutorial ? Tables::Stage::GenTutorialStageId()
                                                       : Tables::Stage::GenId(1, 1, ChapterDiffKind::normal);
        Pop_StageResult* popup = Open(Record(c.isWin, 5, 10, c.isWin ? 3 : 0));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(ShownButtons(*popup), c.buttons) << "at once: no lucky box to wait for";
        EXPECT_EQ(popup->starToggler->group().at(0)->ActiveSelf(), c.starRow);
        popup->Close();
        harness.StepFrames(1);
    }
}

TEST_F(StageResultTest, OpenedWithoutARecordItClosesItselfSoTheStageGoesOn) {
    // Opened through the base type with a null parameter, which is how a missing record reaches
    // the popup. The Ref copes with the popup being destroyed once it has closed itself.
    const engine::Ref<UIObject> popup(UIObject::OpenWith<UIObject>(UIID::Pop_StageResult, nullptr));
    ASSERT_TRUE(popup);
    harness.StepFrames(3);
    EXPECT_TRUE(!popup || popup->isClosed);
    // Exactly one error: the missing record has to be reported, but not again on each frame until
    // the popup is gone.
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Error, "opened without a stage result"), 1u);
}

TEST_F(StageResultTest, ClosingWritesTheSaveOnceAndHandsOverTheKeysWon) {
    // The full rate is there so that a lucky-box wait is running when the popup closes, which the
    // last check needs.
    SetLuckyBoxRate(100);
    Pop_StageResult* popup = Open(Record(true, 10, 10, 3, 0, 4, 20));
    ASSERT_NE(popup, nullptr);
    const std::string first = MarkGold(7654321);
    // One second is past the opening of the popup but short of the two-second mark, so the close
    // below interrupts the wait.
    harness.StepSeconds(1.0);
    EXPECT_EQ(SavedFile().find(first), std::string::npos) << "written before the close";

    popup->Close();
    EXPECT_NE(SavedFile().find(first), std::string::npos) << "the close did not write the save";
    // The count comes from the record's key amount of 4, not from the stage, since none is
    // attached here.
    EXPECT_EQ(RuntimeCacheMan::In()->stageKeyGetCount, 4);

    // A fresh value after the first close, so that its digits in the file could only come from
    // another write.
    const std::string second = MarkGold(7654322);
    popup->Close();
    // The total is now 4 s, well beyond the moment the box would have opened had its wait outlived
    // the popup.
    harness.StepSeconds(3.0);
    EXPECT_EQ(SavedFile().find(second), std::string::npos) << "a second close wrote it again";
    EXPECT_EQ(LuckyBox(), nullptr) << "the lucky-box wait ended with the popup";
}

}  // namespace
