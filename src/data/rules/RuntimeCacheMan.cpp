// The run-time cache's resets, game-speed toggle and PVP position streaks.
#include "data/rules/RuntimeCacheMan.h"

#include "data/save/PvpInfo.h"
#include "data/save/UserDataMan.h"
#include "engine/core/Time.h"

void RuntimeCacheMan::Init() {
    pvpResultBefore = WinState::None;
    longEnergyLackLogTime = 0;
    tutorialLockInstall = false;
    tutorialInstallFixTarget = nullptr;
    expUpperCached = 0;
    diamondUpperCached = 0;
    stageWaveCount = 0;
    stageKeyGetCount = 0;
    diamondCrack = 0;
    pvpBeforePosition = PVP::PvpMode::none;
    spdMode = SpeedMode::x1;
    stageResultBefore = WinState::None;
    playedMode = StageMode::None;
    // Reads the live save, so the save must be open before Init for the real score to be taken;
    // otherwise this is 0.
    pvpScore = SavedPvpScore();
    playedStage.reset();
    isPlayingPvp = false;
}

void RuntimeCacheMan::ToggleGameSpeed(bool isActivate) {
    if (!isActivate) {
        // The scale must be read before it is set to 0, or the resume would have nothing to
        // restore.
        cachedTimeScale = engine::Time::Scale();
        engine::Time::SetScale(0);
    } else {
        engine::Time::SetScale(cachedTimeScale);
    }
}

void RuntimeCacheMan::PlayPvp(PVP::PvpMode position) {
    // Counts repeats, not matches: three invader matches in a row leave the invader counter at 2.
    // A defender match next changes neither counter; a second one sets defender to 1 and invader
    // to 0.
    if (pvpBeforePosition != PVP::PvpMode::none && pvpBeforePosition == position) {
        if (position == PVP::PvpMode::invader) {
            ++invaderContinousPlayCount;
            defenderContinousPlayCount = 0;
        } else if (position == PVP::PvpMode::defender) {
            ++defenderContinousPlayCount;
            invaderContinousPlayCount = 0;
        }
    }
    // Updated after the comparison above, which needs the previous match's position.
    pvpBeforePosition = position;
    playedStage.reset();
    pvpScore = SavedPvpScore();
    isPlayingPvp = true;
}

int32_t RuntimeCacheMan::SavedPvpScore() {
    const UserData::PvpInfo* pvpInfo = UserDataMan::data().pvpInfo();
    return pvpInfo != nullptr ? pvpInfo->myInfo.score : 0;
}
