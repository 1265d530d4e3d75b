// UserData::PvpInfo: the PVP mode's lasting state: the player's entry and score, the rivals, the
// contract, the daily box, the monster upgrade bonus and the weekly reward bookkeeping.
#pragma once

#include <cstdint>

#include "data/save/PartJson.h"
#include "data/save/PvpRecords.h"
#include "engine/io/JsonFields.h"

namespace UserData {

class PvpInfo : public PartJson::ObjectPart<PvpInfo> {
public:
    PvpUser myInfo;
    PvpRanking ranking;
    PvpContract contract;
    PvpBox pvpBox;
    PvpMonsterBonus monsterBonus;
    int64_t weeklyTs = 0;           // game ms: start of the current weekly reward period
    int32_t weeklyPlayedCount = 0;  // matches started since weeklyTs

    PvpInfo() { Init(); }

    // Every record new; the weekly period starts now.
    void Init() override;
    void SetStartData() override { Init(); }
    void SetEmptyData() override { Init(); }
    // Takes every record (the ranking and contract with the same rivals and crews) and weeklyTs;
    // the weekly played count starts again at 0.
    void CopyFrom(const PvpInfo& data);

    DEEPVAULT_JSON_FIELDS(myInfo, ranking, contract, pvpBox, monsterBonus, weeklyTs, weeklyPlayedCount)
};

}  // namespace UserData
