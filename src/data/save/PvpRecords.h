// The records of the PVP part: the player's (or a rival's) entry, the generated ranking, the
// mercenary contract with its crews, the daily PVP box and the monster upgrade bonus counter.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/save/PartJson.h"
#include "engine/io/JsonFields.h"
#include "foundation/DicT.h"

namespace UserData {

class PvpUser {
public:
    std::string nickName;
    int32_t score = 0;
    int32_t winStack = 0;  // consecutive wins

    DEEPVAULT_JSON_FIELDS(nickName, score, winStack)
};

// The generated rivals of the player's league.
class PvpRanking {
public:
    DicT<PvpUser> users;                       // nickname -> rival
    std::string league;                        // league the rival set was generated for
    int64_t ts = 0;                            // game ms of the last generation or daily drift
    std::optional<std::string> leagueGroup;    // nickname group of the rivals; null until chosen
    std::optional<std::string> matchingGroup;  // nickname group of match opponents; null until chosen

    template <class Self, class Visitor>
    static void JsonFieldsOf(Self& self, Visitor& visit) {
        visit("users", PartJson::AsMap(self.users));
        visit("league", self.league);
        visit("ts", self.ts);
        visit("leagueGroup", self.leagueGroup);
        visit("matchingGroup", self.matchingGroup);
    }
};

// One hired monster.
class Crew {
public:
    std::string monsterId;
    std::optional<std::string> buffKind;  // STAT name of the buff; null for none
    int32_t buffCount = 0;                // 0 to 3 tokens

    DEEPVAULT_JSON_FIELDS(monsterId, buffKind, buffCount)
};

class PvpContract {
public:
    std::vector<Crew> crews;
    int64_t ts = 0;                    // game ms of the last contract or renewal; 0 = never
    int32_t renewalCount = 0;          // renewals since the last contract
    int32_t expireAlertLeftCount = 0;  // 1 while the expiry popup is still due

    PvpContract() { crews.reserve(4); }

    DEEPVAULT_JSON_FIELDS(crews, ts, renewalCount, expireAlertLeftCount)
};

class PvpBox {
public:
    int32_t openCount = 0;  // boxes opened on the day of resetTs
    int64_t resetTs = 0;

    DEEPVAULT_JSON_FIELDS(openCount, resetTs)
};

class PvpMonsterBonus {
public:
    int32_t monsterLvUpBonus = 0;  // monster level-ups counted towards the upgrade bonus

    DEEPVAULT_JSON_FIELDS(monsterLvUpBonus)
};

}  // namespace UserData
