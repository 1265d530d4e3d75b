// Tables::Tickets: the refilling tickets (energy and the daily allowances), keyed by TicketKind
// member name: how each refills, its cap, and the price of buying more.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/tables/DataBase.h"
#include "data/tables/TableBase.h"
#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"

namespace Tables {

// All times are game timestamps in epoch milliseconds unless a name says seconds.
struct TicketsData {
    std::string kind;             // the TicketKind name
    int32_t incAmount = 0;        // reset kinds: the count set at each daily reset, and the cap
    int32_t incMax = 0;           // recharging kinds: the cap
    int32_t incCycle = 0;         // minutes per recharged ticket; above 0 makes a recharging kind
    int32_t resetTime = 0;        // read by no code
    bool resetOnlyEmpty = false;  // read by no code
    int32_t buyPriceA = 0;        // price of the first purchase
    int32_t buyPriceInc = 0;      // added per purchase already made
    int32_t buyPriceMax = 0;      // cap on the price of one purchase
    int32_t buyCountLimit = 0;    // above 0: the purchase count clears at each daily reset

    int32_t incCycleSec() const { return incCycle * 60; }
    int64_t incCycleMil() const { return int64_t{incCycle} * 60000; }
    bool IsRechargableKind() const { return incCycle > 0; }
    bool IsResetKind() const { return incCycle <= 0; }
    // The cap with a bonus: incMax for recharging kinds, incAmount for reset kinds.
    int32_t GetMaxCount(int32_t maxBonus) const {
        return maxBonus + (IsRechargableKind() ? incMax : incAmount);
    }
    // The first daily reset after now.
    int64_t CalcNextResetTime(int64_t now) const;
    // Whole seconds until the ticket next changes: the next daily reset for reset kinds; for
    // recharging kinds (ts the last refill) the rest of the running cycle, a full cycle at an
    // exact multiple of it, and 0 within the first second after ts.
    int32_t GetRemainedSec(int64_t now, int64_t ts) const;
    // The recharging part of GetRemainedSec alone.
    int32_t CalcNextRechargeSec(int64_t now, int64_t ts) const;
    // The total price of buyCount more purchases after alreadyBoughtCount: each costs buyPriceA plus
    // buyPriceInc per purchase before it, at most buyPriceMax. 0 for buyCount of 0 or less.
    int32_t CalcBuyPrice(int32_t alreadyBoughtCount, int32_t buyCount) const;

    DEEPVAULT_JSON_FIELDS(kind, incAmount, incMax, incCycle, resetTime, resetOnlyEmpty, buyPriceA,
                          buyPriceInc, buyPriceMax, buyCountLimit)
};

struct TicketsDataSet : DataBase {
    engine::Dictionary<std::string, TicketsData> data;
    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

class Tickets : public TableBase<Tickets, TicketsDataSet> {
public:
    static constexpr TableKind kKind = TableKind::Tickets;
    using Data = TicketsData;

    // The row of a TicketKind name; null when absent (nothing is logged).
    static const Data* Get(std::string_view kind) { return Db().data.Find(kind); }
};

}  // namespace Tables
