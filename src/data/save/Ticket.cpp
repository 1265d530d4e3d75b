// The ticket arithmetic: lazy recharge and daily reset, use, the buy-price ramp and the time left.
#include "data/save/Ticket.h"

#include <algorithm>

#include "data/save/TicketEx.h"
#include "foundation/ConvertJsTime.h"
#include "foundation/LogEx.h"
#include "foundation/TimeMan.h"

namespace UserData {

int64_t Ticket::NowJs() {
    return TimeMan::NowJs();
}

void Ticket::Init() {
    kind.clear();
    ts = 0;
    tc = 0;
    ac = 0;
    bc = 0;
}

TicketKind Ticket::ticketKind() const {
    return TicketEx::ToTicketKind(kind, TicketKind::NONE);
}

const Tables::Tickets::Data* Ticket::tbl() const {
    return TicketEx::GetTblData(kind);
}

const Tables::Tickets::Data* Ticket::RowFor(const char* operation) const {
    const Tables::Tickets::Data* row = tbl();
    if (row == nullptr)
        LogEx::E(Log::UD, "ticket {0} has no tickets-table row: {1} does nothing", kind, operation);
    return row;
}

bool Ticket::IsRechargableKind() const {
    const Tables::Tickets::Data* row = tbl();
    return row != nullptr && row->IsRechargableKind();
}

bool Ticket::IsResetKind() const {
    const Tables::Tickets::Data* row = tbl();
    return row != nullptr && row->IsResetKind();
}

int32_t Ticket::CalcFreeCount(int64_t now, int32_t maxBonus) {
    const Tables::Tickets::Data* row = RowFor("CalcFreeCount");
    if (row == nullptr) return tc;
    // Every row that is not a recharging kind takes the reset path, without IsResetKind being
    // asked.
    return row->IsRechargableKind() ? CalcRecharge(*row, now, maxBonus) : CalcReset(*row, now, maxBonus);
}

int32_t Ticket::CalcRecharge(const Tables::Tickets::Data& row, int64_t now, int32_t maxBonus) {
    int64_t elapsedSec = 0;
    if (now - ts <= -1000) {
        // The clock went back a second or more: the cycle restarts now, nothing is added.
        ts = now;
    } else {
        // A clock less than a second behind ts also lands here: -999 / 1000 truncates to 0, so ts
        // is kept and no cycle is counted.
        elapsedSec = (now - ts) / 1000;
    }
    // Both sides are whole seconds, so the row's cycle must be at least 1000 ms or the divisor is
    // 0. With a cycle of 600000 ms and 1500 s passed, 1500 / 600 gives 2 cycles; ts then moves on
    // by 1200 s and 300 s stay in progress.
    const int64_t cycles = elapsedSec / (row.incCycleMil() / 1000);
    const int32_t cap = row.GetMaxCount(maxBonus);
    // Added tickets take up room under the cap too. With cap 10, ac 3 and tc 5 the room is 2, so 4
    // cycles add 2. A negative room takes nothing away from tc.
    const int64_t room = int64_t{cap} - ac - tc;
    if (room > 0) tc += static_cast<int32_t>(std::min({cycles, int64_t{cap}, room}));
    // Whole cycles are used up even at the cap; the partial cycle in progress is kept.
    ts += cycles * row.incCycleMil();
    return tc;
}

int32_t Ticket::CalcReset(const Tables::Tickets::Data& row, int64_t now, int32_t maxBonus) {
    // The next reset is worked out from the last one in ts, so a gap of several days gives one
    // refill, not one per day.
    if (now < TimeMan::In().GetNextResetTs(ConvertJsTime::ToDateTime(ts))) return tc;
    ts = now;
    // The refill replaces tc: unused free tickets are not carried over, while ac is left alone.
    tc = maxBonus + row.incAmount;
    // Only kinds with a buy limit start the price ramp again; the others keep counting in bc.
    if (row.buyCountLimit > 0) bc = 0;
    return tc;
}

bool Ticket::UseTicket(int64_t now, int32_t maxBonus) {
    // Counting comes first and may change tc, ts and bc even when the use then fails.
    const int32_t free = CalcFreeCount(now, maxBonus);
    if (int64_t{free} + ac <= 0) return false;
    if (ac > 0) {
        --ac;
    } else {
        --tc;
    }
    return true;
}

bool Ticket::UseTickets(int64_t now, int32_t count, int32_t maxBonus) {
    if (count < 0) {
        // A negative use would hand tickets out.
        LogEx::E(Log::UD, "ticket {0}: cannot use {1} tickets", kind, count);
        return false;
    }
    const int32_t free = CalcFreeCount(now, maxBonus);
    if (int64_t{free} + ac < count) return false;
    // With ac 3 and count 5, 3 come from ac and 2 from tc. The check above guarantees that tc
    // covers the rest.
    const int32_t fromAdded = std::clamp(ac, 0, count);
    ac -= fromAdded;
    tc -= count - fromAdded;
    return true;
}

int32_t Ticket::CalcBuyPrice(int32_t count) const {
    const Tables::Tickets::Data* row = RowFor("CalcBuyPrice");
    if (row == nullptr) return 0;
    return row->CalcBuyPrice(bc, count);
}

void Ticket::RefillTilcket(int32_t maxBonus) {
    const Tables::Tickets::Data* row = RowFor("RefillTilcket");
    if (row == nullptr) return;
    tc = row->GetMaxCount(maxBonus);
    // For a recharging kind the full tc leaves no room, so this only moves ts on. For a reset kind
    // whose reset is due it sets tc again by the reset rule.
    CalcFreeCount(NowJs(), maxBonus);
}

void Ticket::SetZero() {
    // Without a fresh ts the next count would hand back the cycles already passed.
    ts = NowJs();
    tc = 0;
    ac = 0;
}

int64_t Ticket::GetRemainSec() const {
    const Tables::Tickets::Data* row = RowFor("GetRemainSec");
    if (row == nullptr) return 0;
    const int64_t now = NowJs();
    if (row->IsResetKind())
        return (TimeMan::In().GetNextResetTs(ConvertJsTime::ToDateTime(now)) - now) / 1000;
    if (now - ts < 1000) return 0;
    const int64_t cycleSec = row->incCycleMil() / 1000;
    // ts may lie several cycles back because nothing is booked here, hence the remainder: with a
    // 600 s cycle and 1500 s passed, 600 - 300 leaves 300. On an exact multiple the answer is a
    // full cycle.
    return cycleSec - ((now - ts) / 1000) % cycleSec;
}

int64_t Ticket::CalcTsForCount(int64_t now, int32_t count) const {
    const Tables::Tickets::Data* row = RowFor("CalcTsForCount");
    if (row == nullptr) return now;
    // The ts at which CalcRecharge would find count whole cycles at now: for 3 cycles of 600000 ms
    // it is now - 1800000.
    return now - row->incCycleMil() * count;
}

}  // namespace UserData
