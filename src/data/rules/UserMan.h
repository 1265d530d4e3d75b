// UserMan: the player manager. It owns the player's research bonus block, computed from the saved
// research levels, and answers the questions that depend on it. Never saved.
#pragma once

#include <cstdint>
#include <memory>

#include "data/rules/StatResearch.h"
#include "data/save/Reward.h"
#include "data/save/Ticket.h"
#include "foundation/SingletonMono.h"

class UserMan : public SingletonMono<UserMan> {
public:
    // The research bonuses; shared with every trap built for the player. Null before Init.
    std::shared_ptr<StatResearch> rStat;

    // A new research block (all nine stats 0), then RefreshUserData. Once, at boot.
    void Init();
    // Recomputes the research block in place from the saved research levels, when there are any
    // (also after each research level-up).
    void RefreshUserData();

    // The extra cap of a ticket kind: energy gets R_MaxEnergyUp cut toward zero, PVP recruits get
    // Rules.trapPassPvpRecruitTicketMaxBonus while the trap pass is owned; every other kind 0.
    int32_t GetMaxBonusTicket(UserData::TicketKind kind) const;
    // The lucky box's research bonus raises this reward: R_LuckyBoxUp above 0 and a gold or key
    // asset reward.
    bool IsLuckyBoxAffectReward(const Reward& reward) const;

private:
    float ResearchValue(STAT stat) const { return rStat != nullptr ? rStat->Get(stat) : 0.0f; }
};
