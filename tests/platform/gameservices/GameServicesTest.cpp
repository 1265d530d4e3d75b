// The game services stand-in: authentication through the status event, sign-out, the
// availability switch, and leaderboards and achievements kept in a local file and shown as lists.
#include "platform/gameservices/GameServices.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/StandInTest.h"

namespace platform {
namespace {

using testing::Recorder;

// Drives one GameServices over a stepped harness: a test scripts an outcome, makes a call, steps
// frames, then compares what the recorder noted as text@frame. Frames count from the recorder's
// last Restart, and the expected numbers put eight of them in a second. The data folder belongs to
// the harness and not to the services, so records outlive a Rebuild within one test.
class GameServicesTest : public ::testing::Test {
protected:
    GameServicesTest() : harness_(testing::StepOptions()) { Rebuild(); }

    // Plays a restart of the game: new services and a new viewer over the same harness and
    // recorder. make_unique finishes before the assignment destroys the old services, so nothing
    // the new object reads while being built may depend on the old destructor.
    void Rebuild(GameServicesSettings settings = {}) {
        services_ = std::make_unique<GameServices>(settings);
        viewer_ = std::make_shared<ScriptedListPresenter>();
        services_->SetPresenter(viewer_);
        services_->onAuthStatusChanged += [this](AuthStatus status, const std::string& error) {
            recorder_.Note(engine::ToString(status) + (error.empty() ? "" : ":" + error));
        };
    }

    // Leaves a signed-in player, no notes and the frame count at zero, so a test's own notes start
    // at @1. Two frames are needed: Authenticating comes on the first, Authenticated on the
    // second. Notes made earlier are lost.
    void SignIn() {
        services_->Authenticate();
        harness_.StepFrames(2);
        ASSERT_TRUE(services_->IsAuthenticated());
        recorder_.Clear();
        recorder_.Restart();
    }

    GameServices::Callback Note(std::string what) {
        return [this, what](bool ok, const std::string& error) {
            recorder_.Note(what + (ok ? ":ok" : ":" + error));
        };
    }

    // Declared before services_, so the harness and the recorder the status handler writes to are
    // destroyed after the services.
    engine::testing::Harness harness_;
    Recorder recorder_;
    std::unique_ptr<GameServices> services_;
    std::shared_ptr<ScriptedListPresenter> viewer_;
};

// One scripted sign-in. The trace names are compared whole and in order, so a step too many fails
// as surely as a missing one.
struct AuthCase {
    const char* name;
    bool available;
    Outcome<> outcome;
    std::vector<std::string> seen;
    AuthStatus status;
    std::vector<std::string> trace;
};

class GameServicesAuthTest : public GameServicesTest, public ::testing::WithParamInterface<AuthCase> {};

TEST_P(GameServicesAuthTest, ReportsTheStatusesOnLaterFrames) {
    const AuthCase& c = GetParam();
    services_->SetAvailable(c.available);
    services_->AuthenticateScript().Push(c.outcome);
    services_->Authenticate();
    EXPECT_TRUE(recorder_.Seen().empty());
    harness_.StepFrames(20);
    EXPECT_EQ(recorder_.Seen(), c.seen);
    EXPECT_EQ(services_->Status(), c.status);
    EXPECT_EQ(testing::TraceNames(services_->GetTrace()), c.trace);
    EXPECT_EQ(services_->Cloud().IsAvailable(), c.status == AuthStatus::Authenticated);
}

// Authenticating takes frame 1 and the scripted delay counts from there: no delay lands on frame
// 2, a delay of 1.0 second on 1 + 8 = 9. On success call:Open comes before the second status, so a
// handler of Authenticated finds the cloud open. An unavailable device skips Authenticating and
// answers on frame 1, even with a success scripted.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, GameServicesAuthTest,
    ::testing::ValuesIn(std::vector<AuthCase>{
        {"Authenticated",
         true,
         Outcome<>::Succeed(),
         {"Authenticating@1", "Authenticated@2"},
         AuthStatus::Authenticated,
         {"call:SetAvailable", "call:Authenticate", "answer:AuthStatus", "call:Open", "answer:AuthStatus"}},
        {"Late",
         true,
         Outcome<>::Succeed(1.0),
         {"Authenticating@1", "Authenticated@9"},
         AuthStatus::Authenticated,
         {"call:SetAvailable", "call:Authenticate", "answer:AuthStatus", "call:Open", "answer:AuthStatus"}},
        {"Error",
         true,
         Outcome<>::Fail("the player cancelled"),
         {"Authenticating@1", "NotAvailable:the player cancelled@2"},
         AuthStatus::NotAvailable,
         {"call:SetAvailable", "call:Authenticate", "answer:AuthStatus", "answer:AuthStatus"}},
        // Never answers: the game's own time-out has to end the wait.
        {"NeverAnswers",
         true,
         Outcome<>::Never(),
         {"Authenticating@1"},
         AuthStatus::Authenticating,
         {"call:SetAvailable", "call:Authenticate", "answer:AuthStatus"}},
        {"Unavailable",
         false,
         Outcome<>::Succeed(),
         {"NotAvailable:game services are not available on this device@1"},
         AuthStatus::NotAvailable,
         {"call:SetAvailable", "call:Authenticate", "answer:AuthStatus"}},
    }),
    [](const auto& info) { return std::string(info.param.name); });

// The second call falls into the wait and is dropped with a trace line saying why; it neither
// restarts the delay nor adds a status. The third is made at frame 2 + 10 = 12, with the player
// signed in, and gets Authenticated again at 13 without a new Authenticating.
TEST_F(GameServicesTest, AnAuthenticationIsNotStartedTwiceAndASignedInPlayerIsAnsweredAgain) {
    services_->AuthenticateScript().Push(Outcome<>::Succeed(1.0));
    services_->Authenticate();
    harness_.StepFrames(2);
    services_->Authenticate();
    harness_.StepFrames(10);
    services_->Authenticate();
    harness_.StepFrames(1);
    EXPECT_EQ(recorder_.Seen(),
              (std::vector<std::string>{"Authenticating@1", "Authenticated@9", "Authenticated@13"}));
    EXPECT_EQ(testing::TraceLinesNamed(services_->GetTrace(), "Authenticate")[1]["ignored"],
              "authenticating");
}

TEST_F(GameServicesTest, SigningOutOrSwitchingOffReportsNotAvailableAndClosesTheCloud) {
    SignIn();
    // The first SignOut uses up the scripted failure, so the player stays signed in; the second
    // has nothing scripted and goes through.
    services_->SignOutScript().Push(Outcome<>::Fail("busy"));
    services_->SignOut();
    harness_.StepFrames(1);
    EXPECT_TRUE(services_->IsAuthenticated());
    services_->SignOut();
    harness_.StepFrames(1);
    EXPECT_FALSE(services_->Cloud().IsAvailable());
    // Signing in again clears the notes, so the list below holds just what the switch-off
    // reported.
    SignIn();
    services_->SetAvailable(false);
    harness_.StepFrames(1);
    EXPECT_EQ(recorder_.Seen(),
              (std::vector<std::string>{"NotAvailable:game services became unavailable@1"}));
    EXPECT_FALSE(services_->IsAuthenticated());
}

TEST_F(GameServicesTest, ReportsNeedASignedInPlayerAndSurviveARestart) {
    services_->ReportScore("best_stage", 10, Note("score"));
    harness_.StepFrames(1);
    EXPECT_EQ(recorder_.Seen(), (std::vector<std::string>{"score:not signed in@1"}));
    SignIn();
    // Three valid scores, one a repeat and one without a callback, must give three entries: the
    // board keeps each report, not just the best.
    services_->ReportScore("best_stage", 150, Note("score"));
    services_->ReportScore("best_stage", 900, Note("score"));
    services_->ReportScore("best_stage", 150, {});
    services_->ReportScore("", 1, Note("score"));
    services_->ReportAchievementProgress("first_win", 100, Note("achievement"));
    services_->ReportAchievementProgress("collector", 50, {});
    services_->ReportAchievementProgress("collector", 20, {});  // progress never falls
    // NaN fails every ordered comparison, so a keep-the-larger rule cannot be relied on to reject
    // it; the report is refused with its own error.
    services_->ReportAchievementProgress("collector", std::nan(""), Note("achievement"));
    harness_.StepFrames(1);
    EXPECT_EQ(recorder_.Seen(),
              (std::vector<std::string>{"score:ok@1", "score:ok@1", "score:no leaderboard id@1",
                                        "achievement:ok@1", "achievement:the progress is not a number@1"}));

    Rebuild();
    SignIn();
    const auto* scores = services_->Records().Leaderboards().Find("best_stage");
    ASSERT_NE(scores, nullptr);
    ASSERT_EQ(scores->size(), 3u);
    EXPECT_EQ((*scores)[0].score, 900);
    EXPECT_DOUBLE_EQ(services_->Records().Achievements().Find("collector")->percent, 50.0);
}

TEST_F(GameServicesTest, ShowsLeaderboardsAndAchievementsAsListsAndAnswersWhenClosed) {
    GameServicesSettings settings;
    settings.displayName = "Mira";
    Rebuild(settings);
    SignIn();
    services_->ReportScore("best_stage", 1500, {});
    // Three days pass between the two best_stage scores, so 1500 falls outside the Day period
    // shown below and 700 stays inside it.
    harness_.Device().AdvanceMs(3LL * 24 * 60 * 60 * 1000);
    services_->ReportScore("best_stage", 700, {});
    services_->ReportScore("pvp", 12, {});
    services_->ReportAchievementProgress("first_win", 100, {});
    services_->ReportAchievementProgress("collector", 42.5, {});

    // Keeps the list open until Close is called, to show that the callback waits. Two frames shown
    // and one after Close give leaderboard:ok@3.
    viewer_->PushNeverClose();
    services_->ShowLeaderboard("best_stage", LeaderboardPeriod::AllTime, Note("leaderboard"));
    harness_.StepFrames(2);
    ListScreen board = viewer_->LastScreen();
    ASSERT_EQ(board.rows.size(), 2u);
    EXPECT_EQ(board.rows[0].label, "1. Mira");
    EXPECT_EQ(board.rows[0].value, "1,500");
    EXPECT_EQ(board.rows[1].label, "2. Mira");
    EXPECT_TRUE(recorder_.Seen().empty()) << "answered only when the player closes it";
    ASSERT_TRUE(viewer_->Close());
    harness_.StepFrames(1);
    EXPECT_EQ(recorder_.Seen(), (std::vector<std::string>{"leaderboard:ok@3"}));

    services_->ShowLeaderboard("best_stage", LeaderboardPeriod::Day, {});
    harness_.StepFrames(2);
    ASSERT_EQ(viewer_->LastScreen().rows.size(), 1u);
    EXPECT_EQ(viewer_->LastScreen().rows[0].value, "700");

    // An empty id asks for the list of leaderboards, one row for each board, instead of the scores
    // of one.
    services_->ShowLeaderboard("", LeaderboardPeriod::AllTime, {});
    harness_.StepFrames(2);
    ASSERT_EQ(viewer_->LastScreen().rows.size(), 2u);
    EXPECT_EQ(viewer_->LastScreen().rows[0].label, "best_stage");
    EXPECT_EQ(viewer_->LastScreen().rows[1].label, "pvp");

    services_->ShowAchievements({});
    harness_.StepFrames(2);
    ListScreen achievements = viewer_->LastScreen();
    ASSERT_EQ(achievements.rows.size(), 2u);
    EXPECT_EQ(achievements.rows[0].value, "Unlocked");
    EXPECT_EQ(achievements.rows[1].value, "42.5%");

    // A list asked for while one shows takes its place; the first caller is still answered.
    std::vector<std::string> answers;
    // who is copied into the returned callback, because the outer call's argument is gone when the
    // answer comes; answers is held by reference and must outlive the frames stepped below.
    auto answer = [&answers](std::string who) {
        return [&answers, who](bool ok, const std::string& error) {
            answers.push_back(who + ":" + (ok ? "ok" : error));
        };
    };
    // Holds for the first list alone. The second has nothing scripted, so it closes by itself and
    // its caller gets ok within the two frames.
    viewer_->PushNeverClose();
    services_->ShowAchievements(answer("first"));
    services_->ShowLeaderboard("pvp", LeaderboardPeriod::AllTime, answer("second"));
    harness_.StepFrames(2);
    EXPECT_EQ(answers, (std::vector<std::string>{"first:another list took its place", "second:ok"}));
    EXPECT_EQ(viewer_->LastScreen().title, "pvp");

    services_->RequestStoreReview();
    EXPECT_TRUE(harness_.LogLines().Contains("store review requested"));
}

TEST_F(GameServicesTest, AnAccountNameThatCouldLeaveTheFolderIsRefused) {
    GameServicesSettings settings;
    settings.account = "../../elsewhere";
    Rebuild(settings);
    // A path in the account name is not trimmed but replaced by the name local. Joined to the
    // cloud folder as it stands, ../../elsewhere would climb out of the data folder.
    EXPECT_EQ(services_->AccountId(), "local");
    SignIn();
    EXPECT_EQ(services_->Cloud().Folder(), harness_.DataDir() / "cloud" / "local");
}

}  // namespace
}  // namespace platform
