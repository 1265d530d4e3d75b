// Ticket timing and prices.
#include "data/tables/Tickets.h"

#include <algorithm>
#include <limits>

#include "foundation/ConvertJsTime.h"
#include "foundation/TimeMan.h"

namespace Tables {

int64_t TicketsData::CalcNextResetTime(int64_t now) const {
    // The timestamp is turned into a date-time first, because the reset search works on calendar
    // time rather than on raw milliseconds.
    return TimeMan::In().GetNextResetTs(ConvertJsTime::ToDateTime(now));
}

int32_t TicketsData::GetRemainedSec(int64_t now, int64_t ts) const {
    // Reset kinds ignore ts; the division drops the partial second, so 1999 ms left reads as 1.
    if (IsResetKind()) return static_cast<int32_t>((CalcNextResetTime(now) - now) / 1000);
    return CalcNextRechargeSec(now, ts);
}

int32_t TicketsData::CalcNextRechargeSec(int64_t now, int64_t ts) const {
    // This also catches a ts later than now, so elapsed below is at least 1 and the remainder is
    // never negative.
    if (now - ts < 1000) return 0;
    const int64_t elapsed = (now - ts) / 1000;
    const int64_t cycle = incCycleSec();
    // A reset kind has a cycle of 0 or less and can be asked directly; the modulo below would
    // divide by zero.
    if (cycle <= 0) return 0;
    // With incCycle 5 the cycle is 300 s: 720 s elapsed leaves 300 - 120 = 180.
    return static_cast<int32_t>(cycle - elapsed % cycle);
}

int32_t TicketsData::CalcBuyPrice(int32_t alreadyBoughtCount, int32_t buyCount) const {
    // Summed in 64 bits: a large count must not wrap into a small or negative price.
    int64_t total = 0;
    for (int32_t i = 0; i < buyCount; ++i) {
        // The cap applies to each purchase, not to the sum: with buyPriceA 10, buyPriceInc 5,
        // buyPriceMax 18, one already bought and three more, the prices are 15, 18 and 18,
        // together 51.
        const int64_t one = int64_t{buyPriceA} + (int64_t{alreadyBoughtCount} + i) * buyPriceInc;
        total += std::min<int64_t>(one, buyPriceMax);
    }
    return static_cast<int32_t>(
        std::clamp<int64_t>(total, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace Tables
