// The PVP part's start values and copy.
#include "data/save/PvpInfo.h"

#include "foundation/TimeMan.h"

namespace UserData {

void PvpInfo::Init() {
    myInfo = PvpUser();
    ranking = PvpRanking();
    contract = PvpContract();
    pvpBox = PvpBox();
    monsterBonus = PvpMonsterBonus();
    // Read from the clock on each call, so two parts initialised at different moments can differ
    // in this field while all their other fields match.
    weeklyTs = TimeMan::NowJs();
    weeklyPlayedCount = 0;
}

void PvpInfo::CopyFrom(const PvpInfo& data) {
    myInfo = data.myInfo;
    ranking = data.ranking;
    contract = data.contract;
    pvpBox = data.pvpBox;
    monsterBonus = data.monsterBonus;
    weeklyTs = data.weeklyTs;
    weeklyPlayedCount = 0;
}

}  // namespace UserData
