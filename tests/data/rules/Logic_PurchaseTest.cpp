// Payments: assets spent only when there are enough, with the save after the callback; the ad
// path's overlay, offline notice and save whatever the result; the store path counting Payment,
// reporting every failure and crediting only the product that was asked for.
#include "data/rules/Logic_Purchase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/rules/CondiMan.h"
#include "data/rules/ShopTestFixture.h"

namespace {

using UserData::AssetKind;

class Logic_PurchaseTest : public shoptest::ShopTest {
protected:
    static Logic_Purchase& Purchase() { return *Logic_Purchase::In(); }
    static uint64_t Payment(int32_t eventNo) {
        return CondiMan::GetValueFromUserData(ConditionKind::Payment, eventNo);
    }
    // Records the outcome together with the saves written by the time the callback ran.
    std::vector<int> savesWhenHeard;
    ResultCallback HearWithSaves() {
        return [this](eResult result) {
            heard.push_back(result);
            savesWhenHeard.push_back(files.saves);
        };
    }
};

TEST_F(Logic_PurchaseTest, AnAssetPriceIsPaidOnlyWhenEnoughIsHeld) {
    struct Case {
        PriceKind priceKind;
        AssetKind asset;
        int32_t held, price;
        eResult result;
        const char* notice;  // shown when the asset falls short
    };
    const std::vector<Case> cases = {
        {PriceKind::diamond, AssetKind::diamond, 30, 30, eResult::Success, ""},
        {PriceKind::gold, AssetKind::gold, 98, 99, eResult::Failure, "notice_no_gold"},
        {PriceKind::diamond, AssetKind::diamond, 0, 1, eResult::Failure, "notice_no_dia"},
        {PriceKind::key, AssetKind::key, 4, 5, eResult::Failure, "notice_no_key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::ToString(c.priceKind) + " " + std::to_string(c.held));
        Assets().Set(c.asset, c.held);
        heard.clear();
        savesWhenHeard.clear();
        const int savesBefore = files.saves;

        Purchase().OnAssetPurchase("gold_pile", "Shop_Gold", c.priceKind, c.price, HearWithSaves());

        ASSERT_EQ(heard, std::vector<eResult>{c.result});
        const bool paid = c.result == eResult::Success;
        EXPECT_EQ(Assets().Get(c.asset), paid ? c.held - c.price : c.held);
        EXPECT_EQ(savesWhenHeard.front(), savesBefore) << "the caller credits before the save";
        EXPECT_EQ(files.saves, savesBefore + (paid ? 1 : 0));
        if (!paid) {
            EXPECT_TRUE(NoticeShows(c.notice)) << NoticeText();
        }
    }
}

TEST_F(Logic_PurchaseTest, OnlyDiamondsGoldAndKeysHaveANotEnoughNoticeOrCanPayAnAssetPrice) {
    for (PriceKind kind : {PriceKind::cash, PriceKind::ad, PriceKind::free}) {
        SCOPED_TRACE(engine::ToString(kind));
        Logic_Purchase::PopNotEnoughAsset(kind);
        EXPECT_EQ(NoticeText(), "");
        heard.clear();
        Purchase().OnAssetPurchase("gold_pile", "Shop_Gold", kind, 0, Hear());
        EXPECT_EQ(heard, std::vector<eResult>{eResult::Failure});
    }
    EXPECT_EQ(files.saves, 0);
}

TEST_F(Logic_PurchaseTest, AnAdIsShownBehindTheOverlayOnlineAndItsResultIsSavedWhateverItWas) {
    for (eResult result : {eResult::Success, eResult::Failure}) {
        SCOPED_TRACE(engine::ToString(result));
        heard.clear();
        savesWhenHeard.clear();
        const int savesBefore = files.saves;

        Purchase().OnAdsPurchase(HearWithSaves());
        EXPECT_TRUE(OverlayShows());
        ASSERT_EQ(checker->pending.size(), 1u);
        checker->Answer(true);
        EXPECT_FALSE(OverlayShows());
        ASSERT_EQ(ads->pending.size(), 1u);
        EXPECT_TRUE(heard.empty());

        ads->Finish(result);
        EXPECT_EQ(heard, std::vector<eResult>{result});
        EXPECT_EQ(savesWhenHeard.front(), savesBefore);
        EXPECT_EQ(files.saves, savesBefore + 1);
    }
}

TEST_F(Logic_PurchaseTest, OfflineTheAdPathShowsTheNoticeHidesTheOverlayAndCallsNothingBack) {
    Purchase().OnAdsPurchase(Hear());
    checker->Answer(false);
    EXPECT_FALSE(OverlayShows());
    EXPECT_TRUE(NoticeShows("pop_not_connected")) << NoticeText();
    EXPECT_TRUE(ads->pending.empty());
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(files.saves, 0);
}

TEST_F(Logic_PurchaseTest, ASecondAdPurchaseDuringTheConnectionCheckIsRefusedAndTheFirstGoesOn) {
    Purchase().OnAdsPurchase(Hear());
    Purchase().OnAdsPurchase(Hear());
    EXPECT_EQ(heard, std::vector<eResult>{eResult::Failure});
    EXPECT_EQ(checker->pending.size(), 1u);
    EXPECT_TRUE(Logged(Logic_Purchase::kAdCheckRunning));

    checker->Answer(true);
    EXPECT_FALSE(OverlayShows()) << "one wait, one hide";
    ads->Finish(eResult::Success);
    EXPECT_EQ(heard, (std::vector<eResult>{eResult::Failure, eResult::Success}));

    // The check is over: the next ad purchase runs.
    Purchase().OnAdsPurchase(Hear());
    EXPECT_EQ(checker->pending.size(), 1u);
}

TEST_F(Logic_PurchaseTest, AStorePurchaseCountsPaymentOnceAndByThePriceRoundedUpThenSaves) {
    Purchase().OnCashPurchase("dia_cash", "key_dia", 4.99f, HearWithSaves());
    ASSERT_EQ(storeService->requests.size(), 1u);
    EXPECT_EQ(storeService->requests.front().inappKey, "key_dia");
    EXPECT_TRUE(heard.empty());

    storeService->Answer(eResult::Success);
    EXPECT_EQ(heard, std::vector<eResult>{eResult::Success});
    EXPECT_EQ(Payment(0), 1u);
    EXPECT_EQ(Payment(1), 5u);
    EXPECT_EQ(savesWhenHeard.front(), 0);
    EXPECT_EQ(files.saves, 1);
    EXPECT_TRUE(Logged("Purchase_IAP (dia_cash)"));

    // The same purchase answered again credits nothing more.
    storeService->Answer(eResult::Success);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(Payment(0), 1u);
    EXPECT_EQ(files.saves, 1);
}

TEST_F(Logic_PurchaseTest, AFailedStorePurchaseOrTheDeliveryOfAnotherProductReportsFailureAndCountsNothing) {
    struct Case {
        const char* name;
        eResult answer;
        std::string delivered;
    };
    for (const Case& c : {Case{"failed or cancelled", eResult::Failure, "key_dia"},
                          Case{"another product", eResult::Success, "key_starter"}}) {
        SCOPED_TRACE(c.name);
        heard.clear();
        storeService->requests.clear();
        Purchase().OnCashPurchase("dia_cash", "key_dia", 4.99f, Hear());
        storeService->Answer(c.answer, c.delivered);
        EXPECT_EQ(heard, std::vector<eResult>{eResult::Failure});
        EXPECT_EQ(Payment(0), 0u);
        EXPECT_EQ(files.saves, 0);
    }
}

TEST_F(Logic_PurchaseTest, WithoutInstalledServicesEveryPathFailsInsteadOfWaiting) {
    AdsManager::Install(nullptr);
    IAPManager::Install(nullptr);
    InternetChecker::Install(nullptr);

    Purchase().OnCashPurchase("dia_cash", "key_dia", 4.99f, Hear());
    EXPECT_EQ(heard, std::vector<eResult>{eResult::Failure});
    EXPECT_TRUE(Logged("the store service is not built yet"));

    // No check: the network counts as unreachable, with its notice.
    heard.clear();
    Purchase().OnAdsPurchase(Hear());
    EXPECT_FALSE(OverlayShows());
    EXPECT_TRUE(NoticeShows("pop_not_connected")) << NoticeText();

    heard.clear();
    AdsManager::In().ShowRewardVideoAds(Hear());
    EXPECT_EQ(heard, std::vector<eResult>{eResult::Failure});
    EXPECT_EQ(Payment(0), 0u);
}

TEST(Logic_PurchasePrices, ATablePriceIsCutAndAStorePriceRoundedUpWithinRange) {
    struct Case {
        float price;
        int32_t truncated, ceiled;
    };
    for (const Case& c : {Case{99.9f, 99, 100}, Case{4.99f, 4, 5}, Case{5.0f, 5, 5}, Case{0.0f, 0, 0},
                          Case{3e9f, INT32_MAX, INT32_MAX}, Case{-3e9f, INT32_MIN, INT32_MIN}}) {
        SCOPED_TRACE(c.price);
        EXPECT_EQ(Logic_Purchase::TruncatePrice(c.price), c.truncated);
        EXPECT_EQ(Logic_Purchase::CeilPrice(c.price), c.ceiled);
    }
}

}  // namespace
