// The fixture of the ticket, bonus-box and pass tests: the rules fixture's tables with a tickets
// table, a three-box chain and the season and reset lengths these tests count with, and an open
// save in the temporary data folder.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "data/rules/RulesTestFixture.h"
#include "data/save/LocalData.h"
#include "foundation/TimeBase.h"
#include "foundation/TimeMan.h"
#include "support/GameWorld.h"

namespace metaparts {

constexpr int64_t kMin = TimeBase::ONE_MIN_MIL;
constexpr int64_t kHour = TimeBase::ONE_HOUR_MIL;
constexpr int64_t kDay = TimeBase::ONE_DAY_MIL;
constexpr int32_t kBonusBoxResetSec = 4 * 3600;
constexpr int32_t kTrapPassCycleSec = 7 * 86400;

// energy recharges one per 5 minutes up to 30; dailyShopReset refills to 3 at each daily reset and
// clears its buys; adAssetBonus refills to 2 and keeps its buys.
inline const char* kTickets = R"({"version": "t", "data": {
    "energy": {"kind": "energy", "incAmount": 0, "incMax": 30, "incCycle": 5,
               "buyPriceA": 10, "buyPriceInc": 5, "buyPriceMax": 18, "buyCountLimit": 0},
    "dailyShopReset": {"kind": "dailyShopReset", "incAmount": 3, "incMax": 0, "incCycle": 0,
                       "buyPriceA": 20, "buyPriceInc": 0, "buyPriceMax": 20, "buyCountLimit": 2},
    "adAssetBonus": {"kind": "adAssetBonus", "incAmount": 2, "incMax": 0, "incCycle": 0,
                     "buyPriceA": 0, "buyPriceInc": 0, "buyPriceMax": 0, "buyCountLimit": 0}
}})";

inline const char* kBonusBox = R"({"version": "t", "data": [
    {"id": "b1", "itemBoxId": "box1", "spriteName": "b1", "reqKey": 1, "reqTime": 60},
    {"id": "b2", "itemBoxId": "box2", "spriteName": "b2", "reqKey": 2, "reqTime": 600},
    {"id": "b3", "itemBoxId": "box3", "spriteName": "b3", "reqKey": 3, "reqTime": 14400}
]})";

// The rules fixture's Rules with the given season length.
inline std::string RulesText(int32_t trapPassCycleTime) {
    std::ifstream in(rulestest::FixtureRoot() / "Tables" / "Rules.json", std::ios::binary);
    engine::Json rules = engine::Json::parse(in);
    rules["data"]["bonusBoxResetTime"] = kBonusBoxResetSec;
    rules["data"]["trapPassCycleTime"] = trapPassCycleTime;
    return rules.dump();
}

class MetaPartsTest : public gametest::GameWorld<rulestest::RulesTables, gametest::ScopedSave> {
protected:
    explicit MetaPartsTest(int32_t trapPassCycleTime = kTrapPassCycleSec)
        : GameWorld({}, std::map<std::string, std::string>{{"Tables/Tickets", kTickets},
                                                          {"Tables/BonusBox", kBonusBox},
                                                          {"Tables/Rules", RulesText(trapPassCycleTime)}}) {}
    bool Logged(std::string_view text) const { return harness.LogLines().Contains(text); }
    static int64_t Now() { return TimeMan::NowJs(); }
};

}  // namespace metaparts
