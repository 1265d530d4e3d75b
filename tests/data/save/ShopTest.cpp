// The shop part: the daily shop kept all day and drawn anew after midnight by slot and weight, the
// daily packages rotating away from yesterday's offer, day-limited records and offer times.
#include "data/save/Shop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "data/rules/ShopTestFixture.h"

namespace {

using shoptest::kMin;

// Checks what the shop part keeps and what it forgets as game time passes. The tests move the
// clock, then ask the shop for its offers; that question itself starts a new draw or drops a stale
// record once the day has changed, and resetTs marks the last draw. Purchases and openings leave
// entries in rec, which the buyable, bought and time queries read. Random draws are checked by
// what must hold for each of them or by how often a row comes up.
class ShopPartTest : public shoptest::ShopTest {
protected:
    // The daily packages of a draw made yesterday, as the saved part holds them.
    void OfferedYesterday(const std::vector<std::string>& ids) {
        // The stamp lies one full day back, so the next request for the packages falls on a later
        // day and has to draw. The products must be set as well, since the draw leaves them out.
        Shop().dPackage.products = ids;
        Shop().dPackage.resetTs = Now() - TimeBase::ONE_DAY_MIL;
    }
    static std::set<std::string> AsSet(const std::vector<std::string>& ids) {
        return {ids.begin(), ids.end()};
    }
};

TEST_F(ShopPartTest, TheDailyShopKeepsItsSixProductsAllDayAndDrawsAnewAfterMidnight) {
    MoveTo(0, 9);
    const auto first = Shop().GetDailyProducts();
    ASSERT_EQ(first.Count(), 6u);
    // The shop was not asked before, so this first look made the draw and stamped it with the
    // current time.
    EXPECT_EQ(Shop().daily.resetTs, Now());
    EXPECT_TRUE(first.Contains("d2_only")) << "a weight of 0 is never drawn";
    for (const char* single : {"d3_free", "d4_ad", "d5_key", "d6_card"})
        EXPECT_TRUE(first.Contains(single)) << single;

    // The card-grade box is shown, and later given, as the one card it opens into.
    const Reward& card = first.At("d6_card");
    EXPECT_EQ(card.kind, Reward::Kind::card);
    EXPECT_TRUE(card.id == "c_blade" || card.id == "c_wall") << card.id;
    EXPECT_EQ(card.quantity, 2);

    // This purchase leaves the record that must hold until 23:59 and be gone at 00:01 the next
    // day.
    Shop().Buy("d2_only");
    ASSERT_FALSE(Shop().IsBuyable("d2_only"));
    MoveTo(0, 23, 59);
    EXPECT_EQ(Shop().GetDailyProducts(), first);
    EXPECT_FALSE(Shop().IsBuyable("d2_only"));

    MoveTo(1, 0, 1);
    const auto next = Shop().GetDailyProducts();
    EXPECT_EQ(next.Count(), 6u);
    EXPECT_EQ(Shop().daily.resetTs, Now());
    EXPECT_TRUE(Shop().IsBuyable("d2_only"))
        << "a new day's draw forgets the daily records, whatever the limit";
    EXPECT_EQ(Shop().rec.Find("d2_only"), nullptr);
}

TEST_F(ShopPartTest, EachSlotIsDrawnByTheRatiosOfItsRows) {
    int heavy = 0;
    // With 400 draws at three in four, 300 heavy ones are expected, with a standard deviation of
    // about 8.7. The bounds of 260 and 340 lie more than four deviations away, so a chance failure
    // is very rare.
    constexpr int kDraws = 400;
    for (int i = 0; i < kDraws; ++i) {
        // ResetDaily draws at once, so the loop needs no clock change to get a new set.
        Shop().ResetDaily();
        ASSERT_EQ(Shop().daily.products.Count(), 6u);
        EXPECT_FALSE(Shop().daily.products.Contains("d2_never"));
        if (Shop().daily.products.Contains("d1_heavy")) {
            ++heavy;
        } else {
            EXPECT_TRUE(Shop().daily.products.Contains("d1_light"));
        }
    }
    // Ratios 3 : 1 give the heavier row three draws in four.
    EXPECT_GT(heavy, 260);
    EXPECT_LT(heavy, 340);
}

TEST_F(ShopPartTest, DailyPackagesAreDrawnAmongTheOpenOnesNotOfferedYesterday) {
    struct Case {
        const char* name;
        std::vector<std::string> yesterday;
        bool unlockSixth;
        std::set<std::string> today;
    };
    // Five packages are open without the unlock. Taking away dp1 and dp2 leaves exactly three, so
    // the first offer is certain. In the second case only the newly opened dp6 is left, and the
    // offer is shorter than three. An empty today set means that the result is random and only its
    // shape is checked.
    const std::vector<Case> cases = {
        {"two offered yesterday", {"dp1", "dp2"}, false, {"dp3", "dp4", "dp5"}},
        {"a package opened since", {"dp1", "dp2", "dp3", "dp4", "dp5"}, true, {"dp6"}},
        {"nothing offered yesterday", {}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OfferedYesterday(c.yesterday);
        // Takes back the unlock of the case before; otherwise dp6 would be open in the third case
        // too.
        UnlockMan::In()->alreadyUnlocks.clear();
        if (c.unlockSixth) Unlock("dailyPackage006");
        for (const std::string& id : c.yesterday)
            Shop().Buy(id);
        Shop().Buy("dp5");  // bought today's way, outside yesterday's offer in the first case

        const std::vector<std::string> offer = Shop().GetDailyPackageProducts();
        EXPECT_EQ(Shop().dPackage.resetTs, Now());
        if (c.today.empty()) {
            // Three distinct packages of the five open ones, never the locked one.
            EXPECT_EQ(offer.size(), 3u);
            // A set drops duplicates, so a size equal to that of the list proves the three
            // packages distinct.
            EXPECT_EQ(AsSet(offer).size(), 3u);
            EXPECT_EQ(std::count(offer.begin(), offer.end(), "dp6"), 0);
        } else {
            EXPECT_EQ(AsSet(offer), c.today);
        }
        for (const std::string& id : c.yesterday)
            EXPECT_EQ(Shop().rec.Find(id), nullptr) << id << ": yesterday's records go with the draw";
        if (std::count(c.yesterday.begin(), c.yesterday.end(), "dp5") == 0) {
            EXPECT_TRUE(Shop().IsBought("dp5")) << "a record outside yesterday's offer stays";
        }
        // The record of dp5 survives the draw in the first and third cases, so it is removed here
        // before the next case starts.
        Shop().rec.Clear();
    }
}

TEST_F(ShopPartTest, WithEveryPackageOfferedYesterdayTheOfferStaysAndItsRecordsClearOnce) {
    const std::vector<std::string> all = {"dp1", "dp2", "dp3", "dp4", "dp5"};
    // Leaving out yesterday's offer would leave no open package at all, so the shop keeps the same
    // five and only clears their records.
    OfferedYesterday(all);
    Shop().Buy("dp2");

    EXPECT_EQ(Shop().GetDailyPackageProducts(), all);
    EXPECT_FALSE(Shop().IsBought("dp2"));

    // Bought again today, it stays bought at the next look: the records are cleared once a day.
    Shop().Buy("dp2");
    MoveTo(0, 23, 30);
    EXPECT_EQ(Shop().GetDailyPackageProducts(), all);
    EXPECT_TRUE(Shop().IsBought("dp2"));
}

TEST_F(ShopPartTest, ARecordOfADayLimitedProductEndsAtTheNextMidnightOthersStay) {
    MoveTo(0, 8);
    Shop().Buy("dailyFreePack");
    Shop().Buy("gold_pile");
    MoveTo(0, 23, 59);
    EXPECT_FALSE(Shop().IsBuyable("dailyFreePack"));
    EXPECT_EQ(Shop().GetBc("dailyFreePack"), 1);

    MoveTo(1, 0);
    // The lookup itself ends the record: it finds that the purchase was made on an earlier day,
    // answers null and deletes the entry.
    EXPECT_EQ(Shop().GetBuyInfo("dailyFreePack"), nullptr);
    EXPECT_FALSE(Shop().rec.Contains("dailyFreePack")) << "the stale record is deleted";
    EXPECT_TRUE(Shop().IsBuyable("dailyFreePack"));
    EXPECT_EQ(Shop().GetBc("gold_pile"), 1);
}

TEST_F(ShopPartTest, OpeningKeepsAnEarlierRecordAndTheFirstPurchaseKeepsTheOpeningTime) {
    const int64_t opened = Now();
    Shop().Open("lp_long");
    EXPECT_EQ(Shop().GetOpenTs("lp_long"), opened);
    EXPECT_EQ(Shop().GetBc("lp_long"), 0);
    EXPECT_FALSE(Shop().IsBought("lp_long"));

    harness.Device().AdvanceMs(10 * kMin);
    Shop().Open("lp_long");
    EXPECT_TRUE(Logged("이미 오픈된 상품 lp_long"));
    EXPECT_EQ(Shop().GetOpenTs("lp_long"), opened);
    // The limit is in seconds and the clock in milliseconds: ten minutes after opening, 600 of the
    // 7200 seconds are used up.
    EXPECT_EQ(Shop().GetLeftExpireTime("lp_long", 7200), 7200 - 600);

    Shop().Buy("lp_long");
    Shop().Buy("lp_long");
    // Later purchases raise the count and move the bought time, but the opening time stays, so
    // buying does not extend the offer.
    EXPECT_EQ(Shop().GetBc("lp_long"), 2);
    EXPECT_EQ(Shop().GetBoughtTs("lp_long"), Now());
    EXPECT_EQ(Shop().GetOpenTs("lp_long"), opened);

    Shop().Buy("pkg_starter");
    EXPECT_EQ(Shop().GetOpenTs("pkg_starter"), Now()) << "a first purchase also opens";
    EXPECT_FALSE(Shop().IsBuyable("pkg_starter"));
    EXPECT_FALSE(Shop().IsBuyable("no_such_product"));
}

TEST(ShopTimes, LeftSecondsAreWholeSecondsCutTowardZero) {
    struct ExpireCase {
        int64_t nowTs, openTs;
        int32_t expireTime, left;
    };
    // Elapsed milliseconds are cut to whole seconds before the subtraction: 15999 gives 15 and
    // leaves 0, while 16000 gives 16 and leaves -1. An opening 1500 ms ahead counts as -1 second,
    // so 10 becomes 11. An offer that ended long ago also gives -1, so the result does not fall
    // below that.
    for (const ExpireCase& c :
         {ExpireCase{10'000, 0, 15, 5}, ExpireCase{15'999, 0, 15, 0}, ExpireCase{16'000, 0, 15, -1},
          ExpireCase{0, 1'500, 10, 11}, ExpireCase{1'709'694'000'000, 0, 3600, -1}}) {
        SCOPED_TRACE(c.nowTs);
        EXPECT_EQ(UserData::Shop::GetLeftExpireSec(c.nowTs, c.openTs, c.expireTime), c.left);
    }
    struct LeftCase {
        int64_t nowTs, targetTime;
        int32_t left;
    };
    // Here the difference itself is cut: -999 ms is 0 seconds and -1000 ms is -1. The last target
    // is twice INT32_MAX seconds away and is held at INT32_MAX; the int64_t keeps the product from
    // overflowing.
    for (const LeftCase& c : {LeftCase{0, 1'999, 1}, LeftCase{0, -999, 0}, LeftCase{0, -1'000, -1},
                              LeftCase{0, int64_t{INT32_MAX} * 2000, INT32_MAX}}) {
        SCOPED_TRACE(c.targetTime);
        EXPECT_EQ(UserData::Shop::GetLeftSec(c.nowTs, c.targetTime), c.left);
    }
}

}  // namespace
