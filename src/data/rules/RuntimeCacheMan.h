// RuntimeCacheMan: the notebook of the running game: what was played last and how it ended, the
// game speed to restore, counters the lobby reads after a stage, amounts held back while rewards
// fly in, tutorial locks and the PVP position history. Kept across scenes, never saved.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "battle/world/StageMode.h"
#include "battle/world/StageWinState.h"
#include "data/tables/SpeedMode.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "foundation/SingletonMono.h"
#include "pvp/PvpMode.h"

class RuntimeCacheMan : public SingletonMono<RuntimeCacheMan> {
public:
    using WinState = StageWinState;

    std::optional<std::string> playedStage;  // last chapter or tutorial stage entered; absent after PVP
    SpeedMode spdMode = SpeedMode::x1;       // battle speed to restore after a popup or the stage end
    WinState stageResultBefore = WinState::None;
    WinState pvpResultBefore = WinState::None;
    int32_t stageWaveCount = 0;      // waves started in the current chapter stage
    int32_t stageKeyGetCount = 0;    // keys won in the last stage, still to fly to the bonus box
    int32_t expUpperCached = 0;      // experience added but still flying in
    int32_t diamondUpperCached = 0;  // diamonds added but still flying in
    int32_t diamondCrack = 0;        // added to the shown diamond count
    int32_t researchPointCrack = 0;  // added to the shown research points; Init leaves it
    float longEnergyLackLogTime = 0;
    bool tutorialLockInstall = false;                      // a tutorial forbids installing cards
    engine::Ref<engine::Object> tutorialInstallFixTarget;  // the one tile a tutorial allows; null for any
    StageMode playedMode = StageMode::None;                // mode of the last stage started
    int32_t pvpScore = 0;                                  // PVP score before the last match
    bool isPlayingPvp = false;                             // a PVP match is under way
    float cachedTimeScale = 1;                             // time scale kept while the game is paused
    PVP::PvpMode pvpBeforePosition = PVP::PvpMode::none;
    int32_t invaderContinousPlayCount = 0;   // consecutive invader matches beyond the first; Init leaves it
    int32_t defenderContinousPlayCount = 0;  // the same for defender matches

    // Everything back to its start but the research-point amount, the two consecutive-play
    // counters and the kept time scale; pvpScore from the save. Once, at boot, last of the managers.
    void Init();
    // false: keeps the engine's time scale and stops the game clock (scale 0); true: restores the
    // kept scale. Pausing twice keeps 0 the second time, so the following resume stays paused.
    void ToggleGameSpeed(bool isActivate);
    // At the start of each PVP match: the same position as the previous match adds 1 to its
    // counter and zeroes the other's (a change of side, or a first match, moves neither).
    void PlayPvp(PVP::PvpMode position);

    bool IsWinBefore() const { return stageResultBefore == WinState::Win; }
    bool IsLoseBefore() const { return IsLost(stageResultBefore); }
    bool IsPvpWinBefore() const { return pvpResultBefore == WinState::Win; }
    bool IsPvpLoseBefore() const { return IsLost(pvpResultBefore); }

private:
    static bool IsLost(WinState state) { return state == WinState::Lose || state == WinState::GiveUp; }
    // The saved PVP score; 0 while no save is open.
    static int32_t SavedPvpScore();
};
