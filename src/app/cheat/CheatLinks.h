// CheatLinks: where the PVP mode, the trap-pass screen and the research screen plug the operations
// the developer cheats call. Each slot names the operation; while a slot is empty the cheat logs
// that and changes nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "data/save/Pass.h"

class CheatLinks {
public:
    // Logic_Pvp.AddScore(value): adds a signed amount to the saved PVP score (clamped by the PVP rules).
    std::function<void(int32_t value)> pvpAddScore;
    // Logic_Pvp.MatchingDirectly(invader): builds both sides and starts the PVP scene at once.
    std::function<void(bool invader)> pvpMatchingDirectly;
    // UI.TrapPass.IsReceivable(kind, index) and UI.TrapPass.ReceivePassReward(kind, index).
    std::function<bool(UserData::TrapPassKind kind, int32_t index)> trapPassIsReceivable;
    std::function<void(UserData::TrapPassKind kind, int32_t index)> trapPassReceivePassReward;
    // UI.Research.IsLocked(id): the player level is below the research's unlock level.
    std::function<bool(const std::string& researchId)> researchIsLocked;

    static CheatLinks& In();
    // Every slot back to empty (tests).
    static void Reset() { In() = CheatLinks(); }
};
