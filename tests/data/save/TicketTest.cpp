// Tickets: lazy recharge and daily reset, the clock going back, spending order, the buy-price ramp
// and the saved part's records.
#include "data/save/Ticket.h"

#include <gtest/gtest.h>

#include "data/save/MetaPartsTestFixture.h"
#include "data/save/TicketEx.h"
#include "data/save/Tickets.h"
#include "foundation/ConvertJsTime.h"

namespace {

using metaparts::kDay;
using metaparts::kHour;
using metaparts::kMin;
using UserData::Ticket;
using UserData::TicketKind;

// Checks ticket counts that are brought up to date only when someone asks. A ticket holds free
// tickets in tc, added ones in ac, purchases in bc and the time of its last count in ts; counting
// at a given time turns the time since ts into free tickets or a daily refill. Energy gains one
// per five-minute cycle up to its cap, while other kinds refill at the daily reset. The tests set
// these fields directly, pass in a time and a bonus to the cap, and read the fields back.
class TicketTest : public metaparts::MetaPartsTest {
protected:
    static Ticket Make(const char* kind, int64_t ts, int32_t tc, int32_t ac, int32_t bc = 0) {
        Ticket ticket(kind);
        ticket.ts = ts;
        ticket.tc = tc;
        ticket.ac = ac;
        ticket.bc = bc;
        return ticket;
    }
    // The first daily reset after a game time.
    static int64_t NextReset(int64_t ts) {
        // The reset is worked out as a calendar date-time, so the millisecond stamp is converted
        // first.
        return TimeMan::In().GetNextResetTs(ConvertJsTime::ToDateTime(ts));
    }
};

TEST_F(TicketTest, ANewRecordIsFullAtItsFirstCount) {
    Ticket energy("energy");
    // No time has passed for a new record, yet it starts at the full cap: 30 for energy, or 32
    // with a bonus of 2.
    EXPECT_EQ(energy.CalcFreeCount(Now(), 0), 30);
    Ticket energyWithBonus("energy");
    EXPECT_EQ(energyWithBonus.CalcFreeCount(Now(), 2), 32);
    Ticket shopReset("dailyShopReset");
    EXPECT_EQ(shopReset.CalcFreeCount(Now(), 2), 5);
    EXPECT_EQ(shopReset.ts, Now());
}

TEST_F(TicketTest, EnergyRechargesWholeCyclesUpToTheCapAndUsesThemUpEvenWhenFull) {
    struct Case {
        int32_t ac;
        int32_t expectedTc;
    };
    // Three cycles passed with room for two; with 5 added tickets there is no room at all.
    for (const Case& c : {Case{0, 30}, Case{5, 28}}) {
        SCOPED_TRACE(c.ac);
        // 17 minutes are three whole cycles of five and 2 minutes over. From 28, three more would
        // give 31, so the cap stops at 30. With 5 added tickets the total is already 33, and tc
        // stays at 28. Either way ts moves on by 15 minutes, and 300 - 120 leaves 180 seconds.
        const int64_t start = Now() - 17 * kMin;
        Ticket energy = Make("energy", start, 28, c.ac);
        EXPECT_EQ(energy.CalcFreeCount(Now(), 0), c.expectedTc);
        EXPECT_EQ(energy.tc, c.expectedTc);
        EXPECT_EQ(energy.ts, start + 15 * kMin);  // the 2 minutes of the running cycle are kept
        EXPECT_EQ(energy.GetRemainSec(), 180);
        EXPECT_EQ(energy.CalcTotalCount(Now(), 0), c.expectedTc + c.ac);
    }
}

TEST_F(TicketTest, TheClockGoingBackASecondOrMoreRestartsTheCycleWithoutTickets) {
    // The stamp lies ten seconds ahead of now. Moving ts to now keeps the tickets but gives up the
    // progress of the cycle.
    Ticket back = Make("energy", Now() + 10'000, 10, 0);
    EXPECT_EQ(back.CalcFreeCount(Now(), 0), 10);
    EXPECT_EQ(back.ts, Now());

    // Half a second back counts as no time passed: nothing moves.
    Ticket jitter = Make("energy", Now() + 500, 10, 0);
    EXPECT_EQ(jitter.CalcFreeCount(Now(), 0), 10);
    EXPECT_EQ(jitter.ts, Now() + 500);
    EXPECT_EQ(jitter.GetRemainSec(), 0);
}

TEST_F(TicketTest, UseSpendsAddedTicketsFirstAndNeverMoreThanThereAre) {
    const int64_t now = Now();
    Ticket energy = Make("energy", now, 4, 1);
    // Three are wanted: the one added ticket goes first, then two of the four free ones, which
    // leaves 2.
    EXPECT_TRUE(energy.UseTickets(now, 3, 0));
    EXPECT_EQ(energy.ac, 0);
    EXPECT_EQ(energy.tc, 2);

    EXPECT_FALSE(energy.UseTickets(now, 3, 0));  // two left: nothing spent
    EXPECT_EQ(energy.tc, 2);
    EXPECT_FALSE(energy.UseTickets(now, -4, 0));  // would hand out four
    EXPECT_EQ(energy.tc, 2);
    EXPECT_TRUE(Logged("cannot use -4 tickets"));

    energy.AddTicket(1);
    // The added ticket pays again, so tc stays at 2; the two calls after it take the free ones.
    EXPECT_TRUE(energy.UseTicket(now, 0));
    EXPECT_EQ(energy.ac, 0);
    EXPECT_EQ(energy.tc, 2);
    EXPECT_TRUE(energy.UseTicket(now, 0));
    EXPECT_TRUE(energy.UseTicket(now, 0));
    EXPECT_EQ(energy.tc, 0);
    EXPECT_FALSE(energy.UseTicket(now, 0));
}

TEST_F(TicketTest, AResetKindRefillsAtTheDailyResetAndClearsBuysOnlyWhenItsRowLimitsThem) {
    const int64_t morning = Now();  // 03:00
    const int64_t reset = NextReset(morning);
    struct Case {
        const char* kind;
        int32_t incAmount;
        int32_t bcAfterReset;
    };
    for (const Case& c : {Case{"dailyShopReset", 3, 0}, Case{"adAssetBonus", 2, 4}}) {
        SCOPED_TRACE(c.kind);
        Ticket ticket(c.kind);
        EXPECT_EQ(ticket.CalcFreeCount(morning, 1), c.incAmount + 1);
        EXPECT_TRUE(ticket.UseTicket(morning, 1));
        EXPECT_TRUE(ticket.UseTicket(morning + kHour, 1));
        ticket.BuyTicket(4);
        // The four bought tickets are spent before the free ones, so tc is untouched while bc
        // keeps the 4 that the reset check below needs.
        ticket.UseTickets(morning + kHour, 4, 1);
        // One millisecond before the reset the count is still the full incAmount + 1 less the two
        // used.
        EXPECT_EQ(ticket.CalcFreeCount(reset - 1, 1), c.incAmount - 1);
        EXPECT_EQ(ticket.CalcFreeCount(reset, 1), c.incAmount + 1);
        EXPECT_EQ(ticket.ts, reset);
        EXPECT_EQ(ticket.bc, c.bcAfterReset);
    }
    EXPECT_EQ(reset - morning, 21 * kHour);
}

TEST_F(TicketTest, TheBuyPriceRisesPerPurchaseUpToItsCap) {
    Ticket energy = Make("energy", Now(), 0, 0, 1);
    // One purchase is already counted, so these three are priced as the second to fourth: 15, then
    // 18 twice at the cap. Asking for a price buys nothing.
    EXPECT_EQ(energy.CalcBuyPrice(3), 15 + 18 + 18);
    EXPECT_EQ(energy.CalcBuyPrice(0), 0);
    energy.BuyTicket(2);
    EXPECT_EQ(energy.ac, 2);
    EXPECT_EQ(energy.bc, 3);
    EXPECT_EQ(energy.CalcBuyPrice(1), 18);
}

TEST_F(TicketTest, RefillFillsToTheCapAndFreeTicketsMayPassIt) {
    Ticket energy = Make("energy", Now() - 2 * kMin, 3, 0);
    energy.RefillTilcket(2);
    EXPECT_EQ(energy.tc, 32);
    EXPECT_EQ(energy.ts, Now() - 2 * kMin);  // no whole cycle passed
    energy.AddFreeTicket(5);
    // 32 and 5 make 37, above the cap of 32. A whole day of recharging then neither adds to that
    // nor cuts it back.
    EXPECT_EQ(energy.CalcFreeCount(Now() + kDay, 2), 37);

    energy.SetZero();
    EXPECT_EQ(energy.tc, 0);
    EXPECT_EQ(energy.ts, Now());
    // Three tickets take three cycles of five minutes, so a start 15 minutes back would have
    // earned them by now.
    EXPECT_EQ(energy.CalcTsForCount(Now(), 3), Now() - 15 * kMin);
}

TEST_F(TicketTest, AKindWithoutATableRowKeepsItsCountsAndSaysWhy) {
    // With no row there are no rules to count by, so even a stamp of 0 earns nothing and is left
    // as it was.
    Ticket unknown = Make("pvpRecruit", 0, 4, 1);
    EXPECT_EQ(unknown.CalcFreeCount(Now(), 0), 4);
    EXPECT_EQ(unknown.ts, 0);
    EXPECT_TRUE(Logged("ticket pvpRecruit has no tickets-table row"));
    EXPECT_EQ(unknown.ticketKind(), TicketKind::pvpRecruit);
    EXPECT_EQ(Ticket("Energy").ticketKind(), TicketKind::NONE);  // names are exact
    // A name that matches no kind gives back the fallback passed in.
    EXPECT_EQ(UserData::TicketEx::ToTicketKind("nope", TicketKind::energy), TicketKind::energy);
    EXPECT_EQ(UserData::TicketEx::ToStr(TicketKind::adPvpRecuiltRefill), "adPvpRecuiltRefill");
}

TEST_F(TicketTest, ThePartMakesARecordForEveryKindItIsAskedFor) {
    UserData::Tickets& tickets = *LocalData::In().tickets();
    tickets.Clear();
    tickets.Set("energy", nullptr);  // a record saved as null
    // Indexing replaces the null entry by a real record of that kind; the kind and the name then
    // lead to the same object.
    Ticket& energy = tickets[TicketKind::energy];
    EXPECT_EQ(energy.kind, "energy");
    EXPECT_EQ(&tickets["energy"], &energy);
    EXPECT_TRUE(tickets.Use(TicketKind::energy, Now(), 2, 0));
    // The new record is full at its first count, so using 2 leaves 28 of 30.
    EXPECT_EQ(energy.tc, 28);
    EXPECT_TRUE(tickets.Use(TicketKind::dailyShopReset, Now(), 0));
    EXPECT_EQ(tickets.Keys(), (std::vector<std::string>{"energy", "dailyShopReset"}));
}

}  // namespace
