// The game services stand-in.
#include "platform/gameservices/GameServices.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/DeviceClock.h"
#include "engine/text/NumberFormat.h"
#include "platform/Later.h"

namespace platform {
namespace {

// Drives a small sign-in state machine over a local account and gives access to that account's
// records and cloud store. Status changes, report results and list closings are all handed over
// through AnswerLater, so callers hear of them after their call has returned. Authentication,
// sign-out and switching the services off share authSession_: each takes a new number, and a
// delayed step whose number is no longer current does nothing. A completed authentication loads
// the records and opens the cloud store, and the reports and lists are refused until then. The
// lists share one slot for the list on screen, numbered in the same way by listShown_.
constexpr int64_t kDayMs = 24LL * 60 * 60 * 1000;

}  // namespace

GameServices::GameServices(GameServicesSettings settings, std::filesystem::path cloudRoot,
                           engine::SaveFileSystem& fileSystem)
    : account_(settings.account.empty() ? "local" : settings.account),
      displayName_(settings.displayName.empty() ? "Player" : settings.displayName),
      available_(settings.available),
      cloud_(std::move(cloudRoot), fileSystem),
      presenter_(std::make_shared<ScriptedListPresenter>()),
      trace_("gameservices", "gameservices.jsonl") {
    // The account name becomes part of a file name and the name of the cloud folder, so it is
    // checked before records_ gets its path below. A refused name falls back to "local" and the
    // object stays usable.
    if (!CloudStore::IsValidAccount(account_)) {
        engine::Log::Error("game services: the account name \"" + account_ +
                           "\" is refused; using \"local\"");
        account_ = "local";
    }
    records_ = GameServicesRecords(GameServicesRecords::FileOf(account_));
}

GameServices::~GameServices() {
    // The presenter is shared and may outlive this object, so a list still on screen is taken down
    // here.
    if (listShowing_ && presenter_) presenter_->Dismiss();
}

// Replaces the presenter, first closing a list that is showing and answering its caller with an
// error. A null argument installs a ScriptedListPresenter, so presenter_ is never null, which Show
// and Presenter rely on when they dereference it.
void GameServices::SetPresenter(std::shared_ptr<ListPresenter> presenter) {
    if (listShowing_ && presenter_) presenter_->Dismiss();
    if (listShowing_) Answer(listAnswer_, listDone_, false, "the list was taken away");
    listShowing_ = false;
    presenter_ = presenter ? std::move(presenter) : std::make_shared<ScriptedListPresenter>();
}

// Traces, logs and raises the status event, but does not touch status_. Where the status changes,
// the caller sets it first, so that a handler reading Status() sees the new value.
void GameServices::Emit(AuthStatus status, const std::string& error) {
    engine::Json answer = engine::Json::object();
    answer["status"] = engine::ToString(status);
    if (!error.empty()) answer["error"] = error;
    trace_.Answer("AuthStatus", answer);
    if (!error.empty()) engine::Log::Warning("game services: " + error);
    onAuthStatusChanged(status, error);
}

void GameServices::SetAvailable(bool available) {
    trace_.Call("SetAvailable", {{"available", available}});
    available_ = available;
    // authenticating_ is tested as well because status_ is still NotAvailable between a call to
    // Authenticate and its first delayed step. Without it, an authentication in that gap would
    // carry on after the switch-off.
    if (available || (status_ == AuthStatus::NotAvailable && !authenticating_)) return;
    // Taking a new number also cancels the steps of an authentication or sign-out still on its
    // way.
    const uint64_t session = ++authSession_;
    AnswerLater(*this, 0, [this, session] {
        if (session != authSession_) return;
        status_ = AuthStatus::NotAvailable;
        authenticating_ = false;
        cloud_.Close();
        Emit(AuthStatus::NotAvailable, "game services became unavailable");
    });
}

void GameServices::Authenticate() {
    engine::Json fields = engine::Json::object();
    fields["account"] = account_;
    if (!available_) {
        fields["refused"] = "not available";
        trace_.Call("Authenticate", fields);
        AnswerLater(*this, 0, [this] {
            Emit(AuthStatus::NotAvailable, "game services are not available on this device");
        });
        return;
    }
    if (authenticating_) {
        fields["ignored"] = "authenticating";
        trace_.Call("Authenticate", fields);
        return;
    }
    if (status_ == AuthStatus::Authenticated) {
        fields["detail"] = "already authenticated";
        trace_.Call("Authenticate", fields);
        // The status is tested again on the later frame, since a sign-out may have taken effect in
        // between.
        AnswerLater(*this, 0, [this] {
            if (status_ == AuthStatus::Authenticated) Emit(AuthStatus::Authenticated, "");
        });
        return;
    }
    Outcome<> outcome = authenticateScript_.Next();
    fields.update(OutcomeFields(outcome));
    trace_.Call("Authenticate", fields);
    // Set at once, while status_ changes only on a later frame, so a second call in the same frame
    // is ignored and does not start another attempt.
    authenticating_ = true;
    const uint64_t session = ++authSession_;
    AnswerLater(*this, 0, [this, session, outcome] {
        if (session != authSession_) return;
        status_ = AuthStatus::Authenticating;
        Emit(AuthStatus::Authenticating, "");
        // An outcome that does not answer leaves the status at Authenticating and authenticating_
        // set, so further calls to Authenticate are ignored until a sign-out or a switch-off ends
        // the attempt.
        if (!outcome.Answers()) return;
        AnswerLater(*this, outcome.delaySeconds, [this, session, outcome] {
            // The scripted delay may have spanned a sign-out or a switch-off, so the number is
            // checked a second time.
            if (session != authSession_) return;
            authenticating_ = false;
            if (outcome.Fails()) {
                status_ = AuthStatus::NotAvailable;
                Emit(AuthStatus::NotAvailable,
                     outcome.reason.empty() ? "authentication failed" : outcome.reason);
                return;
            }
            // Status, records and cloud are all ready before the event goes out, so a handler can
            // report a score or read a cloud value straight away. Loading the records later would
            // replace what such a handler had just reported.
            status_ = AuthStatus::Authenticated;
            records_.Load();
            cloud_.Open(account_);
            Emit(AuthStatus::Authenticated, "");
        });
    });
}

void GameServices::SignOut() {
    Outcome<> outcome = signOutScript_.Next();
    trace_.Call("SignOut", OutcomeFields(outcome));
    // A sign-out that never answers returns before taking a session number, so it cancels nothing.
    if (!outcome.Answers()) return;
    const uint64_t session = ++authSession_;
    AnswerLater(*this, outcome.delaySeconds, [this, session, outcome] {
        if (session != authSession_) return;
        if (outcome.Fails()) {
            Emit(status_, outcome.reason.empty() ? "sign-out failed" : outcome.reason);
            return;
        }
        status_ = AuthStatus::NotAvailable;
        authenticating_ = false;
        // Closing drops cloud values that were set but not synchronised, so a caller who wants
        // them kept has to synchronise before signing out.
        cloud_.Close();
        Emit(AuthStatus::NotAvailable, "");
    });
}

void GameServices::Answer(std::string call, const Callback& done, bool ok, const std::string& error) {
    // The lambda holds its own copies of the call name, callback and error, so Show can overwrite
    // listAnswer_ and listDone_ right after calling this.
    AnswerLater(*this, 0, [this, call, done, ok, error] {
        engine::Json answer = engine::Json::object();
        answer["ok"] = ok;
        if (!error.empty()) answer["error"] = error;
        trace_.Answer(call, answer);
        done(ok, error);
    });
}

void GameServices::ReportScore(const std::string& leaderboardId, int64_t score, Callback done) {
    trace_.Call("ReportScore", {{"leaderboard", leaderboardId}, {"score", score}});
    if (!IsAuthenticated()) return Answer("ScoreReported", done, false, "not signed in");
    if (leaderboardId.empty()) return Answer("ScoreReported", done, false, "no leaderboard id");
    // The score is written to the file during this call; only the answer waits for a later frame.
    bool saved = records_.ReportScore(leaderboardId, score, engine::DeviceClock::Get().UtcNowMs());
    Answer("ScoreReported", done, saved, saved ? "" : "the score could not be saved");
}

void GameServices::ReportAchievementProgress(const std::string& achievementId, double percent,
                                             Callback done) {
    engine::Json fields = engine::Json::object();
    fields["achievement"] = achievementId;
    // JSON has no NaN or infinity, so such a value is traced as null. It is refused further down,
    // before it can reach the clamp in the records.
    fields["percent"] = std::isfinite(percent) ? engine::Json(percent) : engine::Json(nullptr);
    trace_.Call("ReportAchievementProgress", fields);
    if (!IsAuthenticated()) return Answer("AchievementReported", done, false, "not signed in");
    if (achievementId.empty()) return Answer("AchievementReported", done, false, "no achievement id");
    if (!std::isfinite(percent))
        return Answer("AchievementReported", done, false, "the progress is not a number");
    bool saved = records_.ReportAchievement(achievementId, percent, engine::DeviceClock::Get().UtcNowMs());
    Answer("AchievementReported", done, saved, saved ? "" : "the progress could not be saved");
}

void GameServices::Show(const char* call, ListScreen screen, Callback done) {
    if (listShowing_) {
        // One list at a time: the one on screen gives way, and its caller is still answered.
        presenter_->Dismiss();
        Answer(listAnswer_, listDone_, false, "another list took its place");
    }
    listShowing_ = true;
    listDone_ = std::move(done);
    listAnswer_ = std::string(call) + "Closed";
    // Identifies this list to its close callback. If list 1 gives way to list 2, a late close of
    // list 1 compares 1 with 2 and is ignored, so it cannot answer the caller of list 2.
    const uint64_t shown = ++listShown_;
    engine::Ref<GameServices> self(this);
    presenter_->ShowList(screen, [self, shown] {
        // The close may arrive after this object is gone, so self is tested before any member is
        // read.
        if (!self || shown != self->listShown_ || !self->listShowing_) return;
        self->listShowing_ = false;
        self->Answer(self->listAnswer_, self->listDone_, true, "");
    });
}

void GameServices::ShowLeaderboard(const std::string& leaderboardId, LeaderboardPeriod scope, Callback done) {
    trace_.Call("ShowLeaderboard", {{"leaderboard", leaderboardId}, {"scope", static_cast<int>(scope)}});
    if (!IsAuthenticated()) return Answer("ShowLeaderboardClosed", done, false, "not signed in");
    ListScreen screen;
    const int64_t now = engine::DeviceClock::Get().UtcNowMs();
    // The oldest report time still shown. A week reaches back 7 * 86,400,000 = 604,800,000 ms from
    // now, and INT64_MIN lets every score through for all time.
    const int64_t since = scope == LeaderboardPeriod::Day    ? now - kDayMs
                          : scope == LeaderboardPeriod::Week ? now - 7 * kDayMs
                                                             : INT64_MIN;
    if (leaderboardId.empty()) {
        screen.title = "Leaderboards";
        screen.emptyText = "No scores yet";
        for (const auto& [id, scores] : records_.Leaderboards()) {
            for (const GameServicesRecords::Score& entry : scores) {
                if (entry.utcMs < since) continue;
                screen.rows.push_back({id, engine::FormatNumber(entry.score, "N0")});
                // Scores are kept highest first, so the first one inside the period is the board's
                // best. A board with none in the period gets no row.
                break;
            }
        }
    } else {
        screen.title = leaderboardId;
        screen.emptyText = "No scores yet";
        if (const auto* scores = records_.Leaderboards().Find(leaderboardId)) {
            int rank = 0;
            for (const GameServicesRecords::Score& entry : *scores) {
                if (entry.utcMs < since) continue;
                // Ranks count only the rows shown: with 900 from ten days ago and 700 from today,
                // the weekly list shows 700 as number 1.
                screen.rows.push_back(
                    {std::to_string(++rank) + ". " + displayName_, engine::FormatNumber(entry.score, "N0")});
            }
        }
    }
    Show("ShowLeaderboard", std::move(screen), std::move(done));
}

void GameServices::ShowAchievements(Callback done) {
    trace_.Call("ShowAchievements");
    if (!IsAuthenticated()) return Answer("ShowAchievementsClosed", done, false, "not signed in");
    ListScreen screen;
    screen.title = "Achievements";
    screen.emptyText = "No achievements yet";
    for (const auto& [id, achievement] : records_.Achievements()) {
        std::string value = achievement.percent >= 100.0
                                ? "Unlocked"
                                : engine::FormatNumber(achievement.percent, "0.#") + "%";
        screen.rows.push_back({id, value});
    }
    Show("ShowAchievements", std::move(screen), std::move(done));
}

void GameServices::RequestStoreReview() {
    trace_.Call("RequestStoreReview");
    engine::Log::Info("game services: store review requested (no store to open locally)");
}

}  // namespace platform
