// UserData::Ticket: the saved record of one ticket kind (energy, refreshes, PVP recruits, ad
// allowances): the cycle or reset time and the free, added and bought counts. Every count is
// brought up to date lazily, when the ticket is counted or used.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "data/save/TicketKind.h"
#include "data/tables/Tickets.h"
#include "engine/io/JsonFields.h"

namespace UserData {

// Times are game timestamps in epoch milliseconds. maxBonus raises the cap (research and pass
// bonuses, normally UserMan::GetMaxBonusTicket).
class Ticket {
public:
    std::string kind;  // TicketKind member name
    int64_t ts = 0;    // recharging kinds: start of the cycle in progress; reset kinds: the last reset
    int32_t tc = 0;    // free count, produced by time
    int32_t ac = 0;    // added count (given or bought), not limited by the cap
    int32_t bc = 0;    // buys counted for the price ramp

    Ticket() = default;
    explicit Ticket(std::string kind) : kind(std::move(kind)) {}

    // The game clock now.
    static int64_t NowJs();
    // A record of that kind with every count 0.
    static std::shared_ptr<Ticket> New(const std::string& kind) { return std::make_shared<Ticket>(kind); }
    void Init();

    // The kind parsed; NONE for a name that is no member.
    TicketKind ticketKind() const;
    // The kind's tickets-table row; null when the table has none.
    const Tables::Tickets::Data* tbl() const;
    bool IsRechargableKind() const;
    bool IsResetKind() const;

    // Brings tc up to date and returns it: recharging kinds add one per whole cycle passed up to the
    // cap (time spent at the cap is not banked); reset kinds refill at each daily reset. A kind
    // without a row keeps tc, with an error.
    int32_t CalcFreeCount(int64_t now, int32_t maxBonus);
    int32_t CalcTotalCount(int64_t now, int32_t maxBonus) { return CalcFreeCount(now, maxBonus) + ac; }
    int32_t CalcTotalCount(int32_t maxBonus) { return CalcTotalCount(NowJs(), maxBonus); }
    // One ticket, from ac while it has any, else from tc; false when there is none.
    bool UseTicket(int32_t maxBonus) { return UseTicket(NowJs(), maxBonus); }
    bool UseTicket(int64_t now, int32_t maxBonus);
    // count tickets, ac first and the rest from tc; false (nothing spent) when there are fewer, or
    // for a negative count.
    bool UseTickets(int32_t count, int32_t maxBonus) { return UseTickets(NowJs(), count, maxBonus); }
    bool UseTickets(int64_t now, int32_t count, int32_t maxBonus);
    void AddTicket(int32_t count) { ac += count; }
    // Free tickets past the cap if need be.
    void AddFreeTicket(int32_t count) { tc += count; }
    void BuyTicket(int32_t count) {
        ac += count;
        bc += count;
    }
    // The price of count more purchases on the ramp after bc purchases.
    int32_t CalcBuyPrice(int32_t count) const;
    // tc to the cap, then brought up to date (which moves ts on by the whole cycles passed).
    void RefillTilcket(int32_t maxBonus);
    // Developer option: no tickets, the cycle starting now; bc is kept.
    void SetZero();
    // Seconds to the next recharge or daily reset; 0 within the first second of a cycle.
    int64_t GetRemainSec() const;
    int64_t CalcTsForCount(int64_t now, int32_t count) const;

    DEEPVAULT_JSON_FIELDS(kind, ts, tc, ac, bc)

private:
    int32_t CalcRecharge(const Tables::Tickets::Data& row, int64_t now, int32_t maxBonus);
    int32_t CalcReset(const Tables::Tickets::Data& row, int64_t now, int32_t maxBonus);
    // The row, or null after an error naming the operation.
    const Tables::Tickets::Data* RowFor(const char* operation) const;
};

}  // namespace UserData
