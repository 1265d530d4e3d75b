// The shop and currency tables: ticket timing, caps and prices, product price and name texts,
// store keys, bonus boxes by grade, lucky box picks and their limits, and the support box and ad
// bonus rows by player level.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/rules/RulesTestFixture.h"
#include "data/save/LocalData.h"
#include "data/save/Reward.h"
#include "data/save/Shop.h"
#include "data/tables/AdAssetBonus.h"
#include "data/tables/Assets.h"
#include "data/tables/BonusBox.h"
#include "data/tables/InApp.h"
#include "data/tables/LuckyBox.h"
#include "data/tables/Shop.h"
#include "data/tables/SupportBox.h"
#include "data/tables/Tickets.h"
#include "engine/testing/Harness.h"
#include "foundation/ConvertJsTime.h"
#include "foundation/DateTime.h"
#include "foundation/Rands.h"

namespace {

// Checks the shop tables against small JSON texts held in this file, so the expected numbers can
// be worked out from the rows just below. The fixture loads those texts under their table paths,
// and the tests then query the static table classes and compare values, returned nulls, exceptions
// and log lines. The log is shared by all steps of a test, so a check that something was not
// logged has to come before the step that logs it. The store price callbacks are static state too,
// and the fixture clears them when a test ends.
constexpr const char* kLang = R"({"version": "t", "data": {
    "tap_shop08": ["Free", "Free"],
    "shop_gold": ["Gold pile", "Gold pile"],
    "card_blade": ["Blade", "Blade"],
    "asset_gold": ["Gold", "Gold"]
}})";

// The name is a text key, not a display name: card_blade resolves through kLang to "Blade", which
// the drawn card test expects as the product name.
constexpr const char* kCard = R"({"version": "t", "data": {
    "c_blade": {"id": "c_blade", "name": "card_blade", "grade": 1, "unlockChapter": "normal_1"}
}, "cards": {"Trap": ["c_blade"]}, "cardDatas": {}})";

// Gold is the only asset row, so a look-up of another id, such as ruby, takes the not-found path.
constexpr const char* kAssets = R"({"version": "t", "data": {
    "gold": {"id": "gold", "nameId": "asset_gold", "sprite": "UI_icon_gold", "rewardSprite": "UI_reward_gold"}
}})";

// energy recharges every 10 minutes; dailyShopReset is a reset kind.
constexpr const char* kTickets = R"({"version": "t", "data": {
    "energy": {"kind": "energy", "incAmount": 5, "incMax": 30, "incCycle": 10, "buyPriceA": 10, "buyPriceInc": 5, "buyPriceMax": 25},
    "dailyShopReset": {"kind": "dailyShopReset", "incAmount": 3, "incMax": 0, "incCycle": 0}
}})";

// Both gold001 and cash001 have a priceBefore above their price, but only cash001 has a discount,
// and only it is expected to be on sale. The groups under datas are separate from the rows: daily
// lists two products, and there is no pass group.
constexpr const char* kShop = R"({"version": "t", "data": {
    "gold001":   {"id": "gold001", "name": "shop_gold", "kind": 7, "priceKind": 1, "price": 1500, "priceBefore": 2000},
    "cash001":   {"id": "cash001", "name": "shop_gold", "kind": 6, "priceKind": 2, "price": 1.99, "priceBefore": 2.99, "discount": 30},
    "cash002":   {"id": "cash002", "name": "shop_gold", "kind": 6, "priceKind": 2, "price": 4.5, "priceBefore": 9.24},
    "free001":   {"id": "free001", "name": "shop_gold", "kind": 4, "priceKind": 0, "price": 0},
    "ad001":     {"id": "ad001", "name": "shop_gold", "kind": 5, "priceKind": 3, "price": 0},
    "daily001":  {"id": "daily001", "name": "shop_gold", "kind": 5, "priceKind": 4, "price": 100, "param": "openCard", "rewardKind": 1, "reward": "cgBox_1"}
}, "datas": {"gold": [{"id": "gold001", "kind": 7}], "daily": [{"id": "daily001", "kind": 5}, {"id": "ad001", "kind": 5}]}})";

// Two keys sell cash001; the first in table order is its key.
constexpr const char* kInApp = R"({"version": "t", "data": {
    "key_cash001_a": {"id": "key_cash001_a", "shopProductId": "cash001", "productType": 0},
    "key_cash001_b": {"id": "key_cash001_b", "shopProductId": "cash001", "productType": 1}
}})";

// Rows are reached by grade, which counts from 1 in list order: grade 2 is the second row,
// bonus_2.
constexpr const char* kBonusBox = R"({"version": "t", "data": [
    {"id": "bb1", "itemBoxId": "bonus_1", "reqKey": 1, "reqTime": 60},
    {"id": "bb2", "itemBoxId": "bonus_2", "reqKey": 2, "reqTime": 120}
]})";

// The gaps between the levels 1, 10 and 20 matter, because levels in between must fall back to the
// row below them. The s20 row has two rewards so that it can be told apart by their number.
constexpr const char* kSupportBox = R"({"version": "t", "data": [
    {"id": "s1", "userLv": 1, "rewards": [{"kind": 2, "id": "gold", "quantity": 10}]},
    {"id": "s10", "userLv": 10, "rewards": [{"kind": 2, "id": "gold", "quantity": 100}]},
    {"id": "s20", "userLv": 20, "rewards": [{"kind": 2, "id": "gold", "quantity": 200}, {"kind": 3, "id": "energy", "quantity": 1}]}
]})";

// Here index equals userLv, so the level test can tell from the index which row it was given.
constexpr const char* kAdAssetBonus = R"({"version": "t", "data": [
    {"index": 1, "userLv": 1, "rangeRewards": [{"kind": 2, "id": "gold", "minVal": 10, "maxVal": 20}]},
    {"index": 10, "userLv": 10, "rangeRewards": [{"kind": 2, "id": "gold", "minVal": 100, "maxVal": 100}, {"kind": 2, "id": "diamond", "minVal": 5, "maxVal": 5}]}
]})";

// normal: one box that may come twice. boss: weights 3 and 1, limits 1 and 2 (3 boxes at most).
// pvp: no weight at all. middleBoss has no group in the text.
constexpr const char* kLuckyBox = R"({"version": "t", "data": {
    "n_gold": {"id": "n_gold", "boxKind": 0, "ratio": 5, "rewardKind": "asset", "rewardId": "gold", "minRewardCount": 10, "maxRewardCount": 12, "duplicateLimit": 2},
    "b_key":  {"id": "b_key", "boxKind": 2, "ratio": 3, "rewardKind": "asset", "rewardId": "key", "minRewardCount": 1, "maxRewardCount": 1, "duplicateLimit": 1},
    "b_card": {"id": "b_card", "boxKind": 2, "ratio": 1, "rewardKind": "card", "rewardId": "c_blade", "minRewardCount": 2, "maxRewardCount": 2, "duplicateLimit": 2},
    "p_zero": {"id": "p_zero", "boxKind": 3, "ratio": 0, "rewardKind": "nonsense", "rewardId": "gold", "minRewardCount": 1, "maxRewardCount": 1, "duplicateLimit": 6}
}, "datas": {
    "normal": [{"id": "n_gold", "boxKind": 0, "ratio": 5, "duplicateLimit": 2}],
    "boss": [{"id": "b_key", "boxKind": 2, "ratio": 3, "duplicateLimit": 1}, {"id": "b_card", "boxKind": 2, "ratio": 1, "duplicateLimit": 2}],
    "pvp": [{"id": "p_zero", "boxKind": 3, "ratio": 0, "duplicateLimit": 6}]
}})";

class ShopTablesTest : public ::testing::Test {
protected:
    // The callbacks set by the price test capture one of its local variables by reference, and
    // they are held in static state. Clearing them here, rather than at the end of that test, also
    // covers a test that leaves early on a failed ASSERT.
    ~ShopTablesTest() override {
        Tables::Shop::SetStorePrices({});
    }

    // Must run before a test reaches the saved shop through LocalData; the tests that read tables
    // alone do without it.
    void OpenSave() { LocalData::In().Open("UserData"); }
    bool Logged(const std::string& text) const { return harness.LogLines().Contains(text); }

    static const Tables::Tickets::Data& Ticket(const char* kind) {
        const Tables::Tickets::Data* row = Tables::Tickets::Get(kind);
        EXPECT_NE(row, nullptr) << kind;
        return *row;
    }
    static const Tables::Shop::Data& Product(const char* id) {
        const Tables::Shop::Data* row = Tables::Shop::Get(id);
        EXPECT_NE(row, nullptr) << id;
        return *row;
    }

    // Mutable so that the const Logged can read the log. It is declared before the tables because
    // members are built in declaration order and destroyed in reverse: the harness is there before
    // the tables load and outlives them.
    mutable engine::testing::Harness harness;
    rulestest::RulesTables tables{{{"Tables/Lang", kLang},
                                   {"Tables/Card", kCard},
                                   {"Tables/Assets", kAssets},
                                   {"Tables/Tickets", kTickets},
                                   {"Tables/Shop", kShop},
                                   {"Tables/InApp", kInApp},
                                   {"Tables/BonusBox", kBonusBox},
                                   {"Tables/SupportBox", kSupportBox},
                                   {"Tables/AdAssetBonus", kAdAssetBonus},
                                   {"Tables/LuckyBox", kLuckyBox}}};
};

TEST_F(ShopTablesTest, TicketCapsFollowTheirRefillKind) {
    EXPECT_TRUE(Ticket("energy").IsRechargableKind());
    // A recharging ticket is capped at incMax plus the bonus passed in: 30 + 2 = 32.
    EXPECT_EQ(Ticket("energy").GetMaxCount(2), 32);
    EXPECT_TRUE(Ticket("dailyShopReset").IsResetKind());
    // A reset ticket has an incMax of 0, so its cap comes from incAmount instead: 3 + 2 = 5.
    EXPECT_EQ(Ticket("dailyShopReset").GetMaxCount(2), 5);
    // incCycle is in minutes: 10 * 60 = 600 seconds.
    EXPECT_EQ(Ticket("energy").incCycleSec(), 600);
    EXPECT_EQ(Ticket("energy").incCycleMil(), 600000);
    EXPECT_EQ(Tables::Tickets::Get("noSuchTicket"), nullptr);
}

TEST_F(ShopTablesTest, RechargeSecondsCountTheRestOfTheRunningCycle) {
    struct Case {
        int64_t sinceRefillMs;
        int32_t seconds;
    };
    // An arbitrary moment in milliseconds standing for the last refill; the expected values depend
    // only on the distance from it.
    const int64_t ts = 1'700'000'000'000;
    // The results follow from whole elapsed seconds. 1,234,000 ms is 1234 s, 34 s into the third
    // cycle, leaving 600 - 34 = 566. 599,500 ms counts as 599 s and leaves 1. Below one full
    // second, as with 999 ms, the answer is 0 and not 600.
    for (const Case& c : std::vector<Case>{{600'000, 600},  // an exact cycle gives a whole one, never 0
                                           {599'500, 1},
                                           {999, 0},
                                           {1'000, 599},
                                           {1'234'000, 566},
                                           {-5'000, 0}}) {  // a clock set back
        SCOPED_TRACE(c.sinceRefillMs);
        EXPECT_EQ(Ticket("energy").GetRemainedSec(ts + c.sinceRefillMs, ts), c.seconds);
        // For a recharging kind both methods must agree, so they are held to the same expected
        // number.
        EXPECT_EQ(Ticket("energy").CalcNextRechargeSec(ts + c.sinceRefillMs, ts), c.seconds);
    }
}

TEST_F(ShopTablesTest, ResetKindsCountSecondsToTheNextDailyReset) {
    // One minute before midnight UTC, so the daily reset is 60 seconds away. The time is built as
    // UTC to keep the result independent of the machine's time zone.
    const int64_t lateEvening = ConvertJsTime::ToJsTime(DateTime(2024, 3, 5, 23, 59, 0, DateTimeKind::Utc));
    EXPECT_EQ(Ticket("dailyShopReset").GetRemainedSec(lateEvening, 0), 60);
    EXPECT_EQ(Ticket("dailyShopReset").CalcNextResetTime(lateEvening), lateEvening + 60'000);
}

TEST_F(ShopTablesTest, BuyPriceRisesPerPurchaseUpToItsCap) {
    struct Case {
        int32_t already;
        int32_t buy;
        int32_t price;
    };
    // One purchase costs 10 + 5 * (number already bought), at most 25, and the prices are summed.
    // After 2 purchases, 3 more cost 20 + 25 + 25 = 70, the last being capped down from 30. Buying
    // none or a negative number costs 0.
    for (const Case& c :
         std::vector<Case>{{2, 3, 70}, {0, 1, 10}, {0, 2, 25}, {0, 0, 0}, {5, -1, 0}, {100, 2, 50}}) {
        SCOPED_TRACE(std::to_string(c.already) + " then " + std::to_string(c.buy));
        EXPECT_EQ(Ticket("energy").CalcBuyPrice(c.already, c.buy), c.price);
    }
}

TEST_F(ShopTablesTest, PriceTextsByPriceKindAndStorePrice) {
    struct Case {
        const char* id;
        const char* price;
        const char* before;
    };
    // No store prices: the table's, two decimals for the price and one for the crossed-out price.
    for (const Case& c : std::vector<Case>{{"gold001", "1500", "2000"},
                                           {"cash001", "1.99", "3"},
                                           {"cash002", "4.5", "9.2"},
                                           {"free001", "Free", "Free"},
                                           {"ad001", "Free", "Free"}}) {
        // Rounding explains the odd-looking texts: 2.99 to one decimal is 3.0, shown as "3", and
        // 9.24 becomes "9.2". A trailing zero is dropped, so 4.5 stays "4.5".
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Product(c.id).GetPrice(), c.price);
        EXPECT_EQ(Product(c.id).GetPriceBefore(), c.before);
    }
    // cash002 has no store key: logged, and the table's price stands.
    EXPECT_TRUE(Logged("Wrong Prodcut cash002"));

    std::vector<std::string> asked;
    // The first callback gives the price for a store key, the second the crossed-out price from
    // the key and the discount. Recording the keys in asked shows which one was used and how
    // often.
    Tables::Shop::SetStorePrices({[&asked](const std::string& key) {
                                      asked.push_back(key);
                                      return "US$1.99";
                                  },
                                  [](const std::string& key, int32_t discount) {
                                      return key + " before " + std::to_string(discount) + "%";
                                  }});
    EXPECT_EQ(Product("cash001").GetPrice(), "US$1.99");
    // The key and the 30 both come from table rows: the key from the first InApp row for cash001,
    // the discount from the product.
    EXPECT_EQ(Product("cash001").GetPriceBefore(), "key_cash001_a before 30%");
    EXPECT_EQ(asked, std::vector<std::string>{"key_cash001_a"});
    // The store prices only cash products.
    EXPECT_EQ(Product("gold001").GetPrice(), "1500");
}

TEST_F(ShopTablesTest, StoreKeyIsTheFirstRowSellingTheProduct) {
    EXPECT_EQ(Tables::InApp::GetKey("cash001"), "key_cash001_a");
    // A product without a store key is reported as an empty optional plus a log line, not as an
    // empty string.
    EXPECT_EQ(Tables::InApp::GetKey("gold001"), std::nullopt);
    EXPECT_TRUE(Logged("Wrong Prodcut gold001"));
    ASSERT_NE(Tables::InApp::Get("key_cash001_b"), nullptr);
    EXPECT_EQ(Tables::InApp::Get("key_cash001_b")->productType, platform::ProductType::NonConsumable);
    EXPECT_EQ(Tables::InApp::Get("nokey"), nullptr);
    EXPECT_TRUE(Logged("Wrong Id nokey"));
}

TEST_F(ShopTablesTest, ProductLookupsAndGroups) {
    EXPECT_EQ(Tables::Shop::Get("nothing"), nullptr);
    EXPECT_TRUE(Logged("Wrong Id nothing"));
    ASSERT_NE(Tables::Shop::GetDatas(ShopKind::daily), nullptr);
    EXPECT_EQ(Tables::Shop::GetDatas(ShopKind::daily)->size(), 2u);
    // A kind without a group in the text gives null rather than an empty list, so callers have to
    // check before iterating.
    EXPECT_EQ(Tables::Shop::GetDatas(ShopKind::pass), nullptr);
    EXPECT_TRUE(Product("cash001").IsSale());
    EXPECT_FALSE(Product("gold001").IsSale());
    EXPECT_EQ(Product("gold001").GetName(), "Gold pile");
    EXPECT_EQ(Product("free001").GetPriceIcon(), nullptr);
    EXPECT_EQ(Product("gold001").GetIconSprite(), nullptr);  // no icon name: none, and no look-up

    EXPECT_EQ(Tables::Assets::Get("ruby"), nullptr);
    EXPECT_TRUE(Logged("[Table] Key Not Found ruby"));
    ASSERT_NE(Tables::Assets::Get("gold"), nullptr);
    EXPECT_EQ(Tables::Assets::Get("gold")->GetName(), "Gold");
}

TEST_F(ShopTablesTest, AnOpenCardProductIsNamedAfterTodaysDrawnCard) {
    OpenSave();
    // The product has the openCard param, so its name is looked for among today's drawn products
    // first. With no entry there, the look-up logs an error and the name falls back to shop_gold,
    // "Gold pile".
    EXPECT_EQ(Product("daily001").GetName(), "Gold pile");  // nothing drawn today: its own name
    EXPECT_TRUE(Logged("없는 상품을 구매하려함"));
    // The drawn reward is stored under the product id. From then on the name goes from the
    // reward's c_blade to the card row and its text key card_blade, giving "Blade".
    LocalData::In().shop()->daily.products.Set("daily001", Reward(Reward::Kind::card, "c_blade", 3));
    EXPECT_EQ(Product("daily001").GetName(), "Blade");
}

TEST_F(ShopTablesTest, BonusBoxRowsByGrade) {
    EXPECT_EQ(Tables::BonusBox::GetMax(), 2);
    EXPECT_EQ(Tables::BonusBox::Get(2).itemBoxId, "bonus_2");
    // Has to stand before the look-up of grade 3, which writes this very text to the log.
    EXPECT_FALSE(Logged("cardBoxno"));
    EXPECT_THROW(Tables::BonusBox::Get(3), std::out_of_range);
    EXPECT_TRUE(Logged("cardBoxno 3"));
    // Grades run from 1 to GetMax, so 0 is out of range just like 3.
    EXPECT_THROW(Tables::BonusBox::Get(0), std::out_of_range);
}

TEST_F(ShopTablesTest, SupportBoxRowsByPlayerLevel) {
    struct Case {
        int32_t level;
        int32_t gold;  // 0: no support box
    };
    // A level takes the last row whose userLv it reaches: 9 still gets row 1 and 12 gets row 10.
    // Past the final row there is no fallback: 20 gets its 200 gold, but 25 gets null.
    for (const Case& c : std::vector<Case>{{1, 10}, {9, 10}, {10, 100}, {12, 100}, {20, 200}, {25, 0}}) {
        SCOPED_TRACE(c.level);
        const std::vector<Reward>* rewards = Tables::SupportBox::GetRewards(c.level);
        if (c.gold == 0) {
            EXPECT_EQ(rewards, nullptr);
        } else {
            ASSERT_NE(rewards, nullptr);
            EXPECT_EQ(rewards->front(), Reward(Reward::Kind::asset, "gold", c.gold));
        }
    }
    // Below the first row: the first row, with an error for the data.
    ASSERT_NE(Tables::SupportBox::GetRewards(0), nullptr);
    EXPECT_EQ(Tables::SupportBox::GetRewards(0)->front().quantity, 10);
    EXPECT_TRUE(Logged("SupportBox starts at level 1, above level 0"));
    // Get takes a position counted from 0, not a level: 2 is the third row, s20, with its two
    // rewards, and 3 is already past the end.
    EXPECT_EQ(Tables::SupportBox::Get(2).rewards.size(), 2u);
    EXPECT_THROW(Tables::SupportBox::Get(3), std::out_of_range);
    EXPECT_TRUE(Logged("Wrong index 3"));
}

TEST_F(ShopTablesTest, AdBonusRowsByPlayerLevel) {
    struct Case {
        int32_t level;
        int32_t index;
    };
    // Unlike the support box, this table clamps at both ends: level 0 gets the first row and level
    // 50 keeps the last one.
    for (const Case& c : std::vector<Case>{{0, 1}, {1, 1}, {9, 1}, {10, 10}, {50, 10}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(Tables::AdAssetBonus::Get(c.level).index, c.index);
    }
    const Tables::AdAssetBonus::Data& first = Tables::AdAssetBonus::Get(1);
    // The quantity is drawn at random, so a single draw would prove little. Both bounds, 10 and
    // 20, are allowed results.
    for (int i = 0; i < 20; ++i) {
        const Reward reward = first.GetRangeReward()->GetReward();
        EXPECT_EQ(reward.id, "gold");
        EXPECT_GE(reward.quantity, 10);
        EXPECT_LE(reward.quantity, 20);
    }
}

TEST_F(ShopTablesTest, LuckyBoxesComeAtMostTheirDuplicateLimit) {
    EXPECT_EQ(Tables::LuckyBox::PickLuckBoxes(Tables::LuckyBox::BoxKind::normal, 2),
              (std::vector<std::string>{"n_gold", "n_gold"}));
    // The limits 1 and 2 add up to exactly the 3 boxes asked for, so the counts are the same
    // whatever order a seed gives. Without the limits, the weight of 3 would let b_key come up
    // more than once for some seeds.
    for (int seed = 1; seed <= 20; ++seed) {
        Rands::SetSeed(seed);
        const std::vector<std::string> picks =
            Tables::LuckyBox::PickLuckBoxes(Tables::LuckyBox::BoxKind::boss, 3);
        ASSERT_EQ(picks.size(), 3u);
        EXPECT_EQ(std::count(picks.begin(), picks.end(), "b_key"), 1);
        EXPECT_EQ(std::count(picks.begin(), picks.end(), "b_card"), 2);
    }
    // A pick that is filled completely must not write the shortfall error.
    EXPECT_FALSE(Logged("boxes can be picked"));
}

TEST_F(ShopTablesTest, LuckyBoxPicksThatDataCannotSupplyEndWithAnError) {
    struct Case {
        Tables::LuckyBox::BoxKind kind;
        size_t given;
        const char* error;
    };
    // Six boxes are asked for each time. Normal stops at its duplicate limit of 2. The pvp box may
    // come 6 times, but its ratio of 0 means it is never drawn. A kind without a group gets an
    // error of its own.
    for (const Case& c : std::vector<Case>{
             {Tables::LuckyBox::BoxKind::normal, 2,
              "[Table] LuckyBox normal: only 2 of 6 boxes can be picked"},
             {Tables::LuckyBox::BoxKind::pvp, 0, "[Table] LuckyBox pvp: only 0 of 6 boxes can be picked"},
             {Tables::LuckyBox::BoxKind::middleBoss, 0,
              "[Table] LuckyBox has no boxes of kind middleBoss"}}) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(Tables::LuckyBox::PickLuckBoxes(c.kind, 6).size(), c.given);
        EXPECT_TRUE(Logged(c.error));
    }
}

TEST_F(ShopTablesTest, LuckyBoxRewardsDrawTheirCount) {
    // Repeated because the count is random within 10 to 12, both ends included.
    for (int i = 0; i < 20; ++i) {
        const Reward reward = Tables::LuckyBox::Get("n_gold")->GetReward();
        EXPECT_EQ(reward.kind, Reward::Kind::asset);
        EXPECT_GE(reward.quantity, 10);
        EXPECT_LE(reward.quantity, 12);
    }
    // A kind name that is no reward kind gives nothing rather than stopping the popup.
    EXPECT_EQ(Tables::LuckyBox::Get("p_zero")->GetReward().kind, Reward::Kind::None);
    EXPECT_EQ(Tables::LuckyBox::Get("none"), nullptr);
    EXPECT_TRUE(Logged("[Table] Key Not Found none"));
}

}  // namespace
