// GameServices: the local stand-in of the platform's game services: a local account with an
// availability switch; authentication reported through the status event (Authenticating, then
// Authenticated or an error, on later frames) and sign-out (NotAvailable); leaderboard scores and
// achievements kept in a local file and shown as a list; the cloud key-value store of the signed-in
// account; and the store-review prompt, which is only logged. Traced to "gameservices.jsonl".
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/io/JsonFields.h"
#include "engine/io/SaveFileSystem.h"
#include "engine/text/EnumNames.h"
#include "platform/Outcome.h"
#include "platform/Trace.h"
#include "platform/gameservices/CloudStore.h"
#include "platform/gameservices/GameServicesRecords.h"
#include "platform/gameservices/ListPresenter.h"

namespace platform {

enum class AuthStatus { NotAvailable = 0, Authenticating = 1, Authenticated = 2 };
DEEPVAULT_ENUM_NAMES(AuthStatus, NotAvailable, Authenticating, Authenticated)

enum class LeaderboardPeriod { Day = 0, Week = 1, AllTime = 2 };  // the last 24 hours, 7 days, or ever

struct GameServicesSettings {
    std::string account;      // the local account's id (its cloud folder's name); empty: "local"
    std::string displayName;  // the name shown on leaderboards; empty: "Player"
    bool available = true;    // whether the device has game services at all
    DEEPVAULT_JSON_FIELDS(account, displayName, available)
};

class GameServices : public engine::Lifetime {
public:
    using Callback = engine::Delegate<void(bool ok, const std::string& error)>;

    // `cloudRoot` and `fileSystem` go to the cloud store (see CloudStore).
    explicit GameServices(GameServicesSettings settings = {}, std::filesystem::path cloudRoot = {},
                          engine::SaveFileSystem& fileSystem = engine::PosixSaveFileSystem::Shared());
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    bool IsAvailable() const { return available_; }
    // Switching off while signed in signs the player out (NotAvailable with an error, later frame).
    void SetAvailable(bool available);
    bool IsAuthenticated() const { return status_ == AuthStatus::Authenticated; }
    AuthStatus Status() const { return status_; }
    const std::string& AccountId() const { return account_; }
    const std::string& DisplayName() const { return displayName_; }

    // Reports Authenticating and then Authenticated (or NotAvailable with an error) through
    // onAuthStatusChanged, on later frames. Unavailable services answer NotAvailable with an error;
    // an authentication already running is not started again.
    void Authenticate();
    // Reports NotAvailable on a later frame (or the current status with an error when it fails).
    void SignOut();
    // The status, and an error text that is empty when there is none.
    engine::Event<AuthStatus, const std::string&> onAuthStatusChanged;

    // Each answers `done` on a later frame; not signed in is an error.
    void ReportScore(const std::string& leaderboardId, int64_t score, Callback done = {});
    void ReportAchievementProgress(const std::string& achievementId, double percent, Callback done = {});
    // Shows one leaderboard's scores (an empty id: every leaderboard's best) or the achievements;
    // `done` answers when the player closes the list.
    void ShowLeaderboard(const std::string& leaderboardId, LeaderboardPeriod scope, Callback done = {});
    void ShowAchievements(Callback done = {});
    // Asks for the store's review prompt: logged only, there is no store here.
    void RequestStoreReview();

    CloudStore& Cloud() { return cloud_; }
    const GameServicesRecords& Records() const { return records_; }

    OutcomeScript<>& AuthenticateScript() { return authenticateScript_; }
    OutcomeScript<>& SignOutScript() { return signOutScript_; }
    // Without one set, a ScriptedListPresenter that closes each list on the next frame.
    void SetPresenter(std::shared_ptr<ListPresenter> presenter);
    ListPresenter& Presenter() { return *presenter_; }
    const Trace& GetTrace() const { return trace_; }

private:
    void Emit(AuthStatus status, const std::string& error);
    void Answer(std::string call, const Callback& done, bool ok, const std::string& error);
    void Show(const char* call, ListScreen screen, Callback done);

    std::string account_;
    std::string displayName_;
    bool available_;
    AuthStatus status_ = AuthStatus::NotAvailable;
    bool authenticating_ = false;
    uint64_t authSession_ = 0;
    CloudStore cloud_;
    GameServicesRecords records_;
    OutcomeScript<> authenticateScript_;
    OutcomeScript<> signOutScript_;
    std::shared_ptr<ListPresenter> presenter_;
    bool listShowing_ = false;
    Callback listDone_;
    std::string listAnswer_;
    uint64_t listShown_ = 0;
    Trace trace_;
};

}  // namespace platform
