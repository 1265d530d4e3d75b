// CheatLinks: where the PVP mode, the trap-pass screen and the research screen plug the operations
// the developer cheats call, on Port<CheatLinks>. While a piece is not there (the default) the
// cheat that needs it logs that and changes nothing.
#pragma once

#include <cstdint>
#include <string>

#include "data/save/Pass.h"

class CheatLinks {
public:
    virtual ~CheatLinks() = default;

    // Logic_Pvp.AddScore(value): adds a signed amount to the saved PVP score (clamped by the PVP
    // rules). False while the PVP mode is not there: logged, the score stays.
    virtual bool PvpAddScore(int32_t value);
    // Logic_Pvp.MatchingDirectly(invader): builds both sides and starts the PVP scene at once.
    // Without the PVP mode: logged, no match starts.
    virtual void PvpMatchingDirectly(bool invader);
    // Whether the trap-pass screen answers the two trap-pass operations (the default: no).
    virtual bool HasTrapPass() const { return false; }
    // UI.TrapPass.IsReceivable(kind, index) and UI.TrapPass.ReceivePassReward(kind, index).
    virtual bool TrapPassIsReceivable(UserData::TrapPassKind kind, int32_t index) {
        (void)kind;
        (void)index;
        return false;
    }
    virtual void TrapPassReceivePassReward(UserData::TrapPassKind kind, int32_t index) {
        (void)kind;
        (void)index;
    }
    // Whether the research screen answers ResearchIsLocked (the default: no).
    virtual bool HasResearch() const { return false; }
    // UI.Research.IsLocked(id): the player level is below the research's unlock level.
    virtual bool ResearchIsLocked(const std::string& researchId) {
        (void)researchId;
        return true;
    }

    // The installed links, else the default.
    static CheatLinks& In();
};
