// The player manager's research block and the questions it answers.
#include "data/rules/UserMan.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/save/Pass.h"
#include "data/save/Research.h"
#include "data/save/UserDataMan.h"
#include "data/tables/Rules.h"

namespace {

// Cut toward zero; a value beyond the 32-bit range is held at its end (the table is outside input).
int32_t CutToInt(float value) {
    // NaN needs its own exit: clamp would let it through, and converting it to an integer is
    // undefined.
    if (std::isnan(value)) return 0;
    // Widened to double because INT32_MAX has no exact float form; as a float limit it would round
    // up to 2147483648 and overflow the cast. 2.9 becomes 2 and -2.9 becomes -2.
    const double cut = std::trunc(static_cast<double>(value));
    return static_cast<int32_t>(std::clamp(cut, static_cast<double>(std::numeric_limits<int32_t>::min()),
                                           static_cast<double>(std::numeric_limits<int32_t>::max())));
}

}  // namespace

void UserMan::Init() {
    rStat = std::make_shared<StatResearch>();
    RefreshUserData();
}

void UserMan::RefreshUserData() {
    if (rStat == nullptr) rStat = std::make_shared<StatResearch>();
    const UserData::Researchs* researchs = UserDataMan::data().researchs();
    // With no saved research the block keeps the values it already holds.
    if (researchs == nullptr || researchs->Empty()) return;
    // Filled in place rather than replaced, so holders of the shared pointer see the new bonuses.
    rStat->CalcStat(researchs->Values());
}

int32_t UserMan::GetMaxBonusTicket(UserData::TicketKind kind) const {
    switch (kind) {
        case UserData::TicketKind::energy:
            return CutToInt(ResearchValue(STAT::R_MaxEnergyUp));
        case UserData::TicketKind::pvpRecruit: {
            const UserData::Pass* pass = UserDataMan::data().pass();
            if (pass == nullptr || !pass->trapPass.hasPass) return 0;
            return Tables::Rules::Db().data.trapPassPvpRecruitTicketMaxBonus;
        }
        default:
            return 0;
    }
}

bool UserMan::IsLuckyBoxAffectReward(const Reward& reward) const {
    // Reads 0 before Init, so the answer is then false for every reward.
    if (!(ResearchValue(STAT::R_LuckyBoxUp) > 0.0f)) return false;
    return reward.kind == Reward::Kind::asset && (reward.id == "gold" || reward.id == "key");
}
