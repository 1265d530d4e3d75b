// The assets part over the numeric saved-part container: reads that never store, comparisons
// through IsEqual, amounts without a floor and a new player's amounts.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/save/Asset.h"
#include "data/save/SaveTestFixture.h"

namespace {

using savetest::SaveTest;
using AssetTest = SaveTest;
using UserData::Asset;
using UserData::AssetKind;

// Works on Asset objects made in each test, with no save file opened; the fixture supplies the
// rules' start amounts and the captured log. Importing null discards what the part held, so the 9
// potions set first are gone, and kinds that start at 0 are still written as members.
TEST_F(AssetTest, ANewPlayerHoldsTheRulesAmountsInKindOrder) {
    Asset asset;
    asset.Set("bluePotion", 9);
    asset.Import(nullptr);
    EXPECT_EQ(asset.ToJson(true).dump(),
              R"({"gold":500,"diamond":30,"key":5,"star":0,"pvpBoxKey":0,"trapPassPoint":0,"bluePotion":0})");
}

// Empty is asked after the reads, which proves that they inserted nothing. A stored 0 would
// matter, since CheckEqual tells a part with an extra zero kind from one without it.
TEST_F(AssetTest, AMissingKindReadsAsZeroAndIsNotAdded) {
    Asset asset;
    EXPECT_FALSE(asset.HasValues());
    EXPECT_EQ(asset.Get(AssetKind::gold), 0);
    EXPECT_EQ(asset.Get("diamond"), 0);
    EXPECT_TRUE(asset.Empty());
}

TEST_F(AssetTest, CheckEqualComparesThroughIsEqualWhateverTheOrder) {
    Asset a;
    a.Set(AssetKind::gold, 5);
    a.Set(AssetKind::diamond, 2);
    Asset b;
    b.Set(AssetKind::diamond, 2);
    b.Set(AssetKind::gold, 5);
    EXPECT_TRUE(a.CheckEqual(b));
    b.Set(AssetKind::key, 0);
    EXPECT_FALSE(a.CheckEqual(b));  // one more kind, even at 0

    Asset goldOnly;
    goldOnly.Set(AssetKind::gold, 5);
    Asset diamondZero;
    diamondZero.Set(AssetKind::diamond, 0);
    // The entry counts match at one each, so the argument's kinds decide: diamond 0 against a
    // missing diamond is equal. The other way round, gold 5 meets a missing gold and fails, so the
    // result depends on which side is asked.
    EXPECT_TRUE(goldOnly.CheckEqual(diamondZero));   // its missing diamond reads as 0
    EXPECT_FALSE(diamondZero.CheckEqual(goldOnly));  // its missing gold is not 5
}

TEST_F(AssetTest, SpendingPastZeroStoresANegativeAmount) {
    Asset asset;
    asset.Set(AssetKind::gold, 10);
    // There is no floor at zero: 10 - 25 = -15 is stored, and adding 20 later gives 5. HasValue is
    // false for the negative amount although the kind has an entry.
    EXPECT_EQ(asset.SubVal(AssetKind::gold, 25), -15);
    EXPECT_EQ(asset.Get("gold"), -15);
    EXPECT_FALSE(asset.CheckEnough(AssetKind::gold, 1));
    EXPECT_FALSE(asset.HasValue("gold"));
    EXPECT_EQ(asset.AddVal("gold", 20), 5);
}

TEST_F(AssetTest, AmountsPastThe32BitRangeAreHeldAtItsEndAndLogged) {
    struct Case {
        int32_t held;
        int32_t add;  // negative: a spend of its size
        int32_t expected;
        bool logged;
    };
    // A sum landing exactly on the limit is not logged; one step past it is held and logged. The
    // last row would reach -10 - 2147483647 = -2147483657, below the 32-bit minimum of
    // -2147483648.
    const Case cases[] = {
        {INT32_MAX - 5, 5, INT32_MAX, false},    {INT32_MAX - 5, 6, INT32_MAX, true},
        {INT32_MAX, INT32_MAX, INT32_MAX, true}, {INT32_MIN + 2, -2, INT32_MIN, false},
        {INT32_MIN + 2, -3, INT32_MIN, true},    {-10, -INT32_MAX, INT32_MIN, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.held) + " + " + std::to_string(c.add));
        // Without clearing, a message from an earlier row would satisfy the check of a later one.
        harness.LogLines().Clear();
        Asset asset;
        asset.SetDiamond(c.held);
        const int32_t stored =
            c.add >= 0 ? asset.AddVal(AssetKind::diamond, c.add) : asset.SubVal(AssetKind::diamond, -c.add);
        EXPECT_EQ(stored, c.expected);
        EXPECT_EQ(asset.diamond(), c.expected);
        EXPECT_EQ(Logged("diamond would reach"), c.logged);
    }
}

TEST_F(AssetTest, SumsAndDifferencesGoKindByKindInOrder) {
    Asset a;
    a.Set(AssetKind::gold, 10);
    a.Set(AssetKind::key, 1);
    Asset b;
    b.Set(AssetKind::diamond, 4);
    b.Set(AssetKind::gold, 3);
    Asset sum;
    sum.Set(AssetKind::star, 99);
    // The target is emptied first, so star 99 disappears. The first operand's kinds come first,
    // then those found only in the second, with a missing amount taken as 0: gold 10 + 3 = 13, key
    // 1 + 0, diamond 0 + 4. Sub gives diamond 0 - 4 = -4.
    Asset::Add(sum, a, b);
    EXPECT_EQ(sum.ToJson(true).dump(), R"({"gold":13,"key":1,"diamond":4})");
    Asset::Sub(sum, a, b);
    EXPECT_EQ(sum.ToJson(true).dump(), R"({"gold":7,"key":1,"diamond":-4})");
    EXPECT_EQ(sum.ToString(), "{\n  \"gold\": 7,\n  \"key\": 1,\n  \"diamond\": -4\n}");
}

TEST_F(AssetTest, KindNamesConvertExactlyOrLogAndGiveNone) {
    EXPECT_EQ(Asset::ConvKind("trapPassPoint"), AssetKind::trapPassPoint);
    // Matching is case-sensitive, and a failed conversion returns NONE after logging.
    EXPECT_EQ(Asset::ConvKind("Gold"), AssetKind::NONE);
    EXPECT_TRUE(Logged("애셋이 아닌걸 변환하라고 하면 바로 죽어야지!! - 'Gold'"));
    EXPECT_EQ(Asset::ConvStr(AssetKind::pvpBoxKey), "pvpBoxKey");
}

TEST_F(AssetTest, ScratchMapsComeBackEmptyAndAreReusedInTurn) {
    std::shared_ptr<Asset> first = Asset::GetTemp();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->Empty());
    first->Set(AssetKind::gold, 7);
    // The raw address is kept because the shared pointer is moved away on the next line, and the
    // reused map is recognised by it.
    Asset* firstAddress = first.get();
    Asset::ReleaseTemp(std::move(first));

    // The pool holds ten; the released map waits behind the other nine.
    std::vector<std::shared_ptr<Asset>> taken;
    for (int i = 0; i < 10; ++i)
        taken.push_back(Asset::GetTemp());
    EXPECT_EQ(taken.back().get(), firstAddress) << "the map given back is handed out again";
    EXPECT_TRUE(taken.back()->Empty()) << "emptied when handed out";
    // All ten pooled maps are still held in the list, so this call cannot hand one of them out.
    std::shared_ptr<Asset> extra = Asset::GetTemp();
    ASSERT_NE(extra, nullptr) << "an empty pool makes a new map";
    for (const std::shared_ptr<Asset>& temp : taken)
        EXPECT_NE(temp.get(), extra.get());
    Asset::ReleaseTemp(nullptr);  // nothing to give back: ignored
}

}  // namespace
