// The boot on the shipped data: the first start, the scene chosen after it, the progress display,
// the developer flag that skips the terms, and the game-service log-in with and without an answer.
#include "app/boot/Title.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppInit.h"
#include "app/TemplateRegistry.h"
#include "app/boot/BootWorld.h"
#include "app/boot/Pan_Title.h"
#include "data/tables/GlobalData.h"
#include "data/tables/AppSettings.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "foundation/Port.h"
#include "ui/UIIDEx.h"
#include "ui/text/UIText.h"

namespace {

using boottest::BootWorld;

// Runs the whole boot, frame by frame, on the shipped data and checks its log lines, its screens
// and the scene it ends in. BootWorld builds the game without starting it, so templates, the save,
// flags and service links are put in place first and Start comes after them. From there the tests
// step until a condition holds, with a frame limit that turns a stuck boot into a failure. The ten
// names below stand in the order in which the boot logs them.
const std::vector<std::string> kSteps = {"BaseInitCo",   "AppSettingCo",  "ResouceLoad",         "UserDataInit",
                                         "ManagersInit", "GameInit",      "ConfigSetting",       "PremissionRequestCo",
                                         "GameServiceLogInCo", "TermsRequestCo"};

// Adds a controllable terms screen to the boot world. The tests that register it do so before
// Start, so that the boot can find its template.
class TitleTest : public BootWorld {
protected:
    // A stand-in terms screen that the test closes itself.
    void RegisterTermsScreen() {
        TemplateRegistry::Register(harness.GetRuntime().TemplateStore(), "test",
                                   {uitest::ProbeTemplate(UIID::Pop_TermsOfService)});
    }
    // Looks the screen up afresh at each call and gives null while it has not been opened, which
    // is also how tests show that the terms were skipped.
    static UIObject* Terms() { return UIIDEx::GetLastOpened(UIID::Pop_TermsOfService); }
    static bool TermsOpen() { return Terms() != nullptr && Terms()->IsOpened(); }
};

TEST_F(TitleTest, FirstStartStoresTheLanguageCreatesTheSaveShowsTheTermsThenPlaysTheTutorial) {
    RegisterTermsScreen();
    Start();
    // No frame has been stepped since Start, so the preference is still absent. Its presence
    // further down is therefore the boot's own work.
    ASSERT_FALSE(engine::Preferences::Default().HasKey(AppInit::LANG_PREF));
    ASSERT_TRUE(harness.StepUntil(600, [] { return TermsOpen(); }));

    // The steps before the terms ran in order, each logged once, and step 9 ended at once.
    std::vector<std::string> logged = LinesWith("boot step");
    // Ten and not nine: the terms step logs its line when it begins, and it is still waiting for
    // the screen to close.
    ASSERT_EQ(logged.size(), 10u);
    for (size_t i = 0; i < kSteps.size(); ++i) {
        SCOPED_TRACE(kSteps[i]);
        // Steps are numbered from 1, so index 0 must contain "1/10: BaseInitCo" and index 8 "9/10:
        // GameServiceLogInCo".
        EXPECT_NE(logged[i].find(std::to_string(i + 1) + "/10: " + kSteps[i]), std::string::npos) << logged[i];
    }
    EXPECT_TRUE(LinesWith("service log-in").empty());
    EXPECT_TRUE(engine::Preferences::Default().HasKey(AppInit::LANG_PREF));
    EXPECT_TRUE(AppInit::LoadLanguage().has_value());
    EXPECT_TRUE(AppInit::isInProgress());
    ASSERT_TRUE(LocalData::In().db) << "the save is open";
    EXPECT_EQ(UserDataMan::cacheData()->version, AppSettings::GetVersion());

    // The boot waits on the terms for as long as they stay open.
    harness.StepSeconds(2.0);
    EXPECT_EQ(Scene(), GameScene::Title);
    Terms()->Close();
    // The new save has neither a stage record nor a played tutorial, so closing the terms leads to
    // the tutorial.
    ASSERT_TRUE(StepUntilScene(GameScene::Tutorial));
}

TEST_F(TitleTest, APlayedTutorialStageGoesToTheLobbyWithAgreedTermsAndNoTermsScreen) {
    RegisterTermsScreen();
    PrepareSave([](LocalData& data) {
        AgreeTerms(data);
        // Only the stage is recorded as cleared. Its tutorials stay unplayed, and the record alone
        // is enough to choose the lobby.
        data.stages()->StageClear(TutorialStage(), 0);
    });
    Start();
    ASSERT_TRUE(StepUntilScene(GameScene::Lobby));
    EXPECT_EQ(Terms(), nullptr);
}

TEST_F(TitleTest, TheSceneChoiceFollowsTheStageRecordThenTheStageTutorials) {
    struct Case {
        const char* name;
        bool stageRecord;
        bool tutorialsPlayed;  // every stage tutorial of the tutorial stage
        GameScene expected;
    };
    const Case cases[] = {
        {"nothing played", false, false, GameScene::Tutorial},
        {"a record of the stage, tutorials unplayed", true, false, GameScene::Lobby},
        {"every stage tutorial played, no record", false, true, GameScene::Lobby},
    };
    const std::string stage = TutorialStage();
    std::vector<std::string> stageTutorials;
    // Collects the tutorials whose condition targets the tutorial stage, since the scene choice
    // depends on these and not on the whole table.
    for (const auto& [id, row] : Tables::Tutorial::Db().data)
        if (row.kind == Tables::Tutorial::Kind::stage && row.condi.target == stage) stageTutorials.push_back(id);
    // With an empty list the third case would mark nothing as played and would repeat the first
    // one.
    ASSERT_FALSE(stageTutorials.empty()) << "the shipped data has tutorials in the tutorial stage";

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalData& data = LocalData::In();
        data.Open("UserData");
        if (c.stageRecord) data.stages()->StageClear(stage, 0);
        if (c.tutorialsPlayed)
            for (const std::string& id : stageTutorials) data.playInfo()->SetTutorialPlayed(id);
        EXPECT_EQ(UI::Pan_Title::ChooseScene(), c.expected);
        // Only the last tutorial played still leaves one unplayed.
        if (c.tutorialsPlayed && stageTutorials.size() > 1) {
            // One unplayed tutorial is enough to go back to the tutorial scene. The size check
            // above is there because removing a single entry would just recreate the first case.
            data.playInfo()->playedTutorials.pop_back();
            EXPECT_EQ(UI::Pan_Title::ChooseScene(), GameScene::Tutorial);
        }
        // Resets the record before closing it, so that the next case does not inherit this one's
        // stage or tutorials.
        data.ResetData();
        data.Destroy();
    }
}

TEST_F(TitleTest, TheProgressShowsWholeTensAndAHundredOnlyOnceTheSequenceHasStopped) {
    // With agreed terms the boot passes its last step unaided, so the display can run on to the
    // end.
    PrepareSave(AgreeTerms);
    Start();
    ASSERT_TRUE(harness.StepUntil(120, [] { return UIIDEx::GetLastOpened(UIID::Pan_Title) != nullptr; }));
    auto* panel = dynamic_cast<UI::Pan_Title*>(UIIDEx::GetLastOpened(UIID::Pan_Title));
    ASSERT_NE(panel, nullptr);
    SeqProc* seq = panel->proc();
    ASSERT_NE(seq, nullptr);
    std::vector<std::string> shown;
    while (panel->state() == UI::Pan_Title::State::loading) {
        const std::string text = panel->txtLoadingRatio->text();
        // Samples the text once a frame and keeps it when it differs from the last one kept. A
        // step lasting many frames adds one entry, while a value that went backwards would still
        // show.
        if (!text.empty() && (shown.empty() || shown.back() != text)) {
            shown.push_back(text);
            if (text == "100%") {
                EXPECT_TRUE(seq->isDone()) << "100% before the sequence stopped";
            }
        }
        harness.StepFrames(1);
        // Bounds the loop by the frame number, so a boot that never leaves the loading state fails
        // instead of hanging.
        ASSERT_LT(engine::Time::Frame(), 2000);
    }
    // Added without the repeat check. The frame that ends the loading state must also be the first
    // to show 100%; had the loop seen it already, the list would hold it twice and the comparison
    // would fail.
    shown.push_back(panel->txtLoadingRatio->text());
    const std::vector<std::string> expected = {"0%", "10%", "20%", "30%", "40%", "50%",
                                               "60%", "70%", "80%", "90%", "100%"};
    EXPECT_EQ(shown, expected);
    EXPECT_FLOAT_EQ(panel->loadingBar->Value(), 1.0f);
}

TEST_F(TitleTest, TheTestModeFlagSkipsTheTerms) {
    RegisterTermsScreen();
    ASSERT_NE(GlobalData::Data(), nullptr);
    // Set between building the game and Start, because the boot reads the flag while it runs.
    GlobalData::Data()->TestMode = true;
    Start();
    ASSERT_TRUE(StepUntilScene(GameScene::Tutorial));
    EXPECT_EQ(Terms(), nullptr);
    // Skipping is not agreeing: the save still holds no agreement afterwards.
    EXPECT_FALSE(UserDataMan::data().gameService()->HasTermsAgree());
}

// A game service that keeps the log-in's answer for the test to give, and counts cloud syncs.
class LogInLinks : public BootLinks {
public:
    // The counter belongs to the test and must outlive these links. The test reads it after the
    // helper has let go of its own pointer to them.
    explicit LogInLinks(int& syncs) : syncs_(syncs) {}
    bool GameServiceLogIn(std::function<void(bool)> onLogIn) override {
        // Stores the callback instead of calling it, so the test decides when the answer comes, or
        // whether it comes at all.
        pending = std::move(onLogIn);
        return true;
    }
    bool CloudSync() override {
        ++syncs_;
        return true;
    }

    std::function<void(bool)> pending;

private:
    int& syncs_;
};

// Step 9 with the log-in switched on: the time from the log-in request to step 10, in game time.
double LogInStepSeconds(BootWorld& world, engine::testing::Harness& harness, bool answers, int& syncs) {
    world.PrepareSave(BootWorld::AgreeTerms);
    GlobalData::SetIsServiceLogin(true);
    auto links = std::make_shared<LogInLinks>(syncs);
    // Replaces the links that the game set-up installed, so it has to come after the build and
    // before Start.
    Port<BootLinks>::Install(links);
    std::function<void(bool)>& pending = links->pending;
    harness.GetRuntime().Start(0);
    // A filled callback shows that the boot has asked. The helper returns -1 when a wait runs out,
    // which fails the lower bounds in its callers.
    if (!harness.StepUntil(600, [&] { return static_cast<bool>(pending); })) return -1;
    const double asked = engine::Time::Elapsed();
    if (answers) {
        // Lets a few frames pass so that the answer arrives while the step is waiting, not inside
        // the request. These frames count towards the measured time.
        harness.StepFrames(3);
        pending(true);
    }
    if (!harness.StepUntil(1200, [&] { return harness.LogLines().Contains("10/10: TermsRequestCo"); })) return -1;
    return engine::Time::Elapsed() - asked;
}

TEST_F(TitleTest, TheLogInStepGivesUpAfterItsTimeOutAndTheBootGoesOnLoggedOut) {
    int syncs = 0;
    const double seconds = LogInStepSeconds(*this, harness, false, syncs);
    EXPECT_GE(seconds, GM::Title::kLogInTimeoutSeconds);
    // The 0.6 seconds leave room for the time-out being noticed some frames after it has passed.
    EXPECT_LE(seconds, GM::Title::kLogInTimeoutSeconds + 0.6);
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Warning, "no log-in answer"), 1u);
    EXPECT_EQ(syncs, 0);
    ASSERT_TRUE(StepUntilScene(GameScene::Tutorial));
}

TEST_F(TitleTest, AnAnsweredLogInSynchronisesTheCloudCopyAndMovesOnAtTheNextPoll) {
    int syncs = 0;
    const double seconds = LogInStepSeconds(*this, harness, true, syncs);
    EXPECT_GE(seconds, 0.0);
    // The step looks for the answer at intervals, so an answer can wait up to one poll. The extra
    // 0.1 covers the frames stepped before answering.
    EXPECT_LE(seconds, GM::Title::kLogInPollSeconds + 0.1);
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Warning, "no log-in answer"), 0u);
    // The sync follows from a successful answer; the time-out test above expects none.
    EXPECT_EQ(syncs, 1);
}

}  // namespace
