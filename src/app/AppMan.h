// AppMan: the application-lifetime manager. Made in the first scene, it seeds the random generator,
// loads the design tables, counts play time once a second of game time once the boot has started it,
// and saves when the application goes to the background or quits.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/routine/Routine.h"
#include "foundation/ILoggable.h"
#include "foundation/SingletonMono.h"

class AppMan : public SingletonMono<AppMan>, public ILoggable {
public:
    // The score change of a finished PVP match (isWin, isInvader) from the PVP reward table, and the
    // change of the saved PVP score. Installed by the PVP mode on Port<PvpLinks> (AppMan::InstallPvp
    // with both, or PvpLinks itself); while they are missing a match left by quitting is logged and
    // not booked. Either one empty puts the default back.
    using PvpResultScore = std::function<std::optional<int32_t>(bool isWin, bool isInvader)>;
    using PvpAddScore = std::function<void(int32_t value)>;
    static void InstallPvp(PvpResultScore resultScore, PvpAddScore addScore);

    // Why the game cannot start (the design tables did not load); nullopt while it can. The
    // executable prints it and exits with an error once the first frame has run.
    static const std::optional<std::string>& startError();
    static void ClearStartError();

    std::string LogPrefix() const override;

    // Boot step 6: arms the pause handling and starts the play-time tick.
    void Init();
    bool appIsStarted() const { return appIsStarted_; }

    // true: starts the play-time routine unless one runs; false: stops it and forgets it.
    void TogglePlayTimeChecker(bool isOn);
    // Waits for the end of the frame, then reports one PlayTime second after every second of game
    // time (faster at raised game speeds, frozen at time scale 0).
    engine::Routine PlayTimeCheckCo();
    bool isPlayTimeTicking() const { return playTimeCheckCo.IsRunning(); }

    // An instance copy of the scene manager's counted lock: nothing in the game calls it, so
    // canvasLocked stays false (the badges refresh while it is false).
    void LockInputUI(bool isOn);
    void PauseGameAndLockInput(bool isOn) { LockInputUI(isOn); }
    void PauseGamePlay(bool /*isOn*/) {}
    void _PauseGamePlay(bool /*isOn*/) {}
    int32_t lockInputCount() const { return lockInputCount_; }
    void SetLockInputCount(int32_t count) { lockInputCount_ = count < 0 ? 0 : count; }
    bool canvasLocked() const { return canvasLocked_; }
    void SetCanvasLocked(bool locked);

    bool devMode() const { return devMode_; }
    void SetDevMode(bool isOn) { devMode_ = isOn; }

    void OnAwake() override;
    void OnPause(bool paused) override;
    void OnQuit() override;

private:
    // Saves only an opened save: before boot step 4 there is nothing of the player's to write, and
    // writing then would replace the player's file with start data.
    void SaveIfOpened(const char* why);
    void BookPvpLoss();

    bool devMode_ = false;
    engine::Routine playTimeCheckCo;
    bool appIsStarted_ = false;
    int32_t lockInputCount_ = 0;
    bool canvasLocked_ = false;
};
