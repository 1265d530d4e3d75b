// AppMan: start-up seeding and table load, the play-time tick, and saving on pause and quit.
#include "app/AppMan.h"

#include <exception>
#include <memory>
#include <utility>

#include "app/PvpLinks.h"
#include "app/sound/SoundMan.h"
#include "data/rules/CondiMan.h"
#include "data/rules/RuntimeCacheMan.h"
#include "data/save/LocalData.h"
#include "data/tables/GameConfig.h"
#include "data/tables/TableErrors.h"
#include "data/tables/TableMan.h"
#include "engine/base/Random.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "foundation/Dbg.h"
#include "foundation/LogEx.h"
#include "foundation/Port.h"
#include "foundation/RunState.h"
#include "ui/AndroidBack.h"
#include "ui/UICanvas.h"

namespace {

// The PVP links made of the two operations AppMan::InstallPvp is given.
class PvpCalls final : public PvpLinks {
public:
    // Both operations are taken by value and moved into the fields, so this object keeps its own
    // callables for as long as the port holds it.
    PvpCalls(AppMan::PvpResultScore resultScore, AppMan::PvpAddScore addScore)
        : resultScore_(std::move(resultScore)), addScore_(std::move(addScore)) {}
    // An absent reward row travels through as nullopt, which BookPvpLoss tells apart from a score
    // change of 0.
    std::optional<int32_t> ResultScore(bool isWin, bool isInvader) override {
        return resultScore_(isWin, isInvader);
    }
    void AddScore(int32_t value) override { addScore_(value); }

private:
    AppMan::PvpResultScore resultScore_;
    AppMan::PvpAddScore addScore_;
};

// The slot is a type local to this function, so no other code can name it and reach the same state
// by accident. Callers get a reference and may write through it.
std::optional<std::string>& StartError() {
    struct Slot {
        std::optional<std::string> value;
    };
    return RunState<Slot>().value;
}

}  // namespace

void AppMan::InstallPvp(PvpResultScore resultScore, PvpAddScore addScore) {
    // It is both or neither: calling an empty std::function throws std::bad_function_call, and
    // here that would happen while the application quits. Clearing the port instead sends
    // BookPvpLoss into its logged branch.
    if (!resultScore || !addScore) {
        Port<PvpLinks>::Install(nullptr);
        return;
    }
    Port<PvpLinks>::Install(std::make_shared<PvpCalls>(std::move(resultScore), std::move(addScore)));
}

const std::optional<std::string>& AppMan::startError() {
    return StartError();
}

void AppMan::ClearStartError() {
    StartError().reset();
}

std::string AppMan::LogPrefix() const {
    return Dbg::Prefix("App");
}

void AppMan::OnAwake() {
    // Frame pacing (60 per second) and screen sleep are the runtime's own settings.
    engine::Random::Seed(engine::Random::ClockSeed());
    engine::Tweens::SetCapacity(512, 128);
    try {
        // Only a TableLoadError is turned into a start error; an exception of another type leaves
        // OnAwake.
        Tables::TableMan::Load(Tables::RefKind::Client, false);
    } catch (const Tables::TableLoadError& e) {
        // Nothing of the game can run without its tables: stop before the boot reads them.
        StartError() = std::string("the game cannot start: ") + e.what();
        LogEx::E(*this, "{0}", *StartError());
        // The message is stored before the quit is requested, so startError() can still be read
        // afterwards. The return also skips the log switch, which is installed only after a
        // successful load.
        if (engine::Runtime* runtime = engine::Runtime::Instance()) runtime->RequestQuit();
        return;
    }
    GameConfig::InstallLogSwitch();
}

void AppMan::Init() {
    // Until this flag is set OnPause ignores both directions, so a resume during the boot cannot
    // start the tick early.
    appIsStarted_ = true;
    TogglePlayTimeChecker(true);
}

void AppMan::TogglePlayTimeChecker(bool isOn) {
    if (isOn) {
        // A second routine beside the first would report each second twice.
        if (playTimeCheckCo.IsRunning()) return;
        playTimeCheckCo = StartRoutine(PlayTimeCheckCo());
    } else {
        if (playTimeCheckCo) StopRoutine(playTimeCheckCo);
        // Forgetting the handle lets a later start pass the IsRunning test above.
        playTimeCheckCo = engine::Routine();
    }
}

engine::Routine AppMan::PlayTimeCheckCo() {
    co_await engine::wait::EndOfFrame();
    const engine::wait::Seconds oneSecond(1.0f);
    while (true) {
        // The second is reported after the wait, so a stopped routine loses its unfinished part:
        // stopped 2.7 seconds in, it has reported 2, and the next start counts from nothing.
        co_await oneSecond;
        CondiMan::In()->BroadCast(ConditionKind::PlayTime, ConditionKindPlayTime::second, std::nullopt, 1);
    }
}

void AppMan::LockInputUI(bool isOn) {
    // The lock is counted: two locks and one unlock leave 1, and the canvas stays locked. An
    // unlock too many is held at 0, so the next lock still counts as 1.
    lockInputCount_ += isOn ? 1 : -1;
    if (lockInputCount_ < 0) lockInputCount_ = 0;
    SetCanvasLocked(lockInputCount_ > 0);
    AndroidBack::SetLock(isOn);
}

void AppMan::SetCanvasLocked(bool locked) {
    canvasLocked_ = locked;
    UICanvas::SetInteractable(!locked, {});
}

void AppMan::OnPause(bool paused) {
    if (!appIsStarted_) return;
    if (paused) {
        TogglePlayTimeChecker(false);
        if (SoundMan::HasInstance()) SoundMan::In()->SetSnapShot(SoundMan::SNAPSHOT_EXIT, 0);
        if (RuntimeCacheMan::HasInstance()) RuntimeCacheMan::In()->ToggleGameSpeed(false);
        // The save comes last, after the tick has stopped.
        SaveIfOpened("going to the background");
    } else {
        if (SoundMan::HasInstance()) SoundMan::In()->SetSnapShot(SoundMan::SNAPSHOT_UNPAUSED, 0);
        if (RuntimeCacheMan::HasInstance()) RuntimeCacheMan::In()->ToggleGameSpeed(true);
        TogglePlayTimeChecker(true);
    }
}

void AppMan::OnQuit() {
    SingletonMono<AppMan>::OnQuit();
    TogglePlayTimeChecker(false);
    // The loss is booked before the save below, so the changed score is part of what gets written.
    if (RuntimeCacheMan::HasInstance() && RuntimeCacheMan::In()->isPlayingPvp) BookPvpLoss();
    SaveIfOpened("quitting");
}

void AppMan::BookPvpLoss() {
    // A match left by quitting counts as lost, priced as the invader's loss whichever side was played.
    if (!Port<PvpLinks>::IsInstalled()) {
        LogEx::W(*this,
                 "a PVP match was left by quitting; the PVP mode is not built yet, so no loss is booked");
        return;
    }
    PvpLinks& links = Port<PvpLinks>::In();
    const std::optional<int32_t> score = links.ResultScore(false, true);
    if (!score) {
        LogEx::W(*this, "a PVP match was left by quitting; the reward table has no loss row, so no loss is booked");
        return;
    }
    links.AddScore(*score);
    LogEx::L(*this, "a PVP match was left by quitting: booked as lost ({0})", *score);
}

void AppMan::SaveIfOpened(const char* why) {
    // HasInstance is tested first, so In() is reached only when there is an instance to ask for
    // its db.
    if (!LocalData::HasInstance() || !LocalData::In().db) {
        LogEx::L(*this, "{0} before the save was opened: nothing is written", why);
        return;
    }
    LocalData::In().SaveAll();
}
