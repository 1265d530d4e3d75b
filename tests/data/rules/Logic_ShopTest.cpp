// The shop's rules: purchases by price kind with their record and credit in one save, daily
// products that leave the draw while being bought, promotions, and the restore of store purchases.
#include "data/rules/Logic_Shop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/rules/RewardScreenParams.h"
#include "data/rules/ShopTestFixture.h"

namespace {

using UserData::AssetKind;

class Logic_ShopTest : public shoptest::ShopTest {
protected:
    static Logic_Shop& Logic() { return *Logic_Shop::In(); }
    static int32_t Held(AssetKind kind) { return Assets().Get(kind); }
    // Today's six daily products, drawn.
    static void DrawToday() {
        Shop().GetDailyProducts();
        ASSERT_EQ(Shop().daily.products.Count(), 6u);
    }
};

TEST_F(Logic_ShopTest, APriceIsPaidInItsAssetCutToAWholeNumberAndTheProductCreditedAndShown) {
    Assets().Set(AssetKind::gold, 150);
    const int32_t keys = Held(AssetKind::key);

    Logic().Purchase("gold_pile", "Shop_Gold", Hear());

    EXPECT_EQ(heard, std::vector<eResult>{eResult::Success});
    EXPECT_EQ(Held(AssetKind::gold), 51) << "a price of 99.9 spends 99";
    EXPECT_EQ(Held(AssetKind::key), keys + 1);
    EXPECT_EQ(Shop().GetBc("gold_pile"), 1);
    auto shown = OpenedWith<UI::Pop_OpenRewardParam>(UIID::Pop_OpenReward);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->contents, Contents::Shop_Gold);
    EXPECT_TRUE(shown->isPaid);
    EXPECT_EQ(shown->rb->assets.Get("key"), 1);
}

TEST_F(Logic_ShopTest, ACardPackIsShownByTheCardBoxOpeningOfItsItemBox) {
    Assets().Set(AssetKind::diamond, 30);
    Logic().Purchase("dia_box", "Shop_CardBox", Hear());
    EXPECT_EQ(heard, std::vector<eResult>{eResult::Success});
    auto shown = OpenedWith<UI::Pop_CardBoxOpenParam>(UIID::Pop_CardBoxOpen);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->itemBoxId, "gold_pack");
    EXPECT_FALSE(shown->isDoubleReward);
    EXPECT_FALSE(UIIDEx::IsOpened(UIID::Pop_OpenReward));
}

TEST_F(Logic_ShopTest, AFreeProductReachesTheFileWithItsRecordInOneSave) {
    const int32_t gold = Held(AssetKind::gold);
    Logic().Purchase("dailyFreePack", "Shop_Package_DailyFree", Hear());
    EXPECT_EQ(heard, std::vector<eResult>{eResult::Success});
    EXPECT_EQ(files.saves, 1);
    EXPECT_FALSE(Logic().HasFreePackage());

    ReopenSave();
    EXPECT_EQ(Held(AssetKind::gold), gold + 50);
    EXPECT_EQ(Shop().GetBc("dailyFreePack"), 1) << "a crash after this save cannot make it claimable again";
}

TEST_F(Logic_ShopTest, ADailyProductNoLongerOnOfferTakesNoPrice) {
    DrawToday();
    const std::string product = Shop().daily.products.Contains("d1_heavy") ? "d1_heavy" : "d1_light";
    Assets().Set(AssetKind::gold, 100);
    // The shop is redrawn (a paid refresh, or midnight) while the player looks at the product.
    Shop().daily.products.Remove(product);

    Logic().Purchase(product, "Shop_Daily", Hear());

    EXPECT_EQ(heard, std::vector<eResult>{eResult::Failure});
    EXPECT_EQ(Held(AssetKind::gold), 100);
    EXPECT_FALSE(Shop().rec.Contains(product));
    EXPECT_EQ(files.saves, 0);
    EXPECT_FALSE(Logic().Success(product));
    EXPECT_FALSE(Shop().rec.Contains(product));
}

TEST_F(Logic_ShopTest, ADailyProductRedrawnWhileItsAdPlaysGivesWhatWasShownWithoutARecord) {
    DrawToday();
    const int32_t diamonds = Held(AssetKind::diamond);
    Logic().Purchase("d4_ad", "Shop_Daily", Hear());
    checker->Answer(true);
    Shop().daily.products.Remove("d4_ad");

    ads->Finish(eResult::Success);

    EXPECT_EQ(heard, std::vector<eResult>{eResult::Success});
    EXPECT_EQ(Held(AssetKind::diamond), diamonds + 3);
    EXPECT_FALSE(Shop().rec.Contains("d4_ad"))
        << "a record would mark it bought on the day it is drawn again";
    EXPECT_TRUE(Logged("AD_Watch_RV (Shop_Daily)"));
}

TEST_F(Logic_ShopTest, AStorePurchaseCreditsOnlyOnSuccessAndReportsFailure) {
    const int32_t diamonds = Held(AssetKind::diamond);
    Logic().Purchase("dia_cash", "Shop_Diamond", Hear());
    ASSERT_EQ(storeService->requests.size(), 1u);
    EXPECT_EQ(storeService->requests.front().inappKey, "key_dia");
    storeService->Answer(eResult::Failure);
    EXPECT_EQ(heard, std::vector<eResult>{eResult::Failure});
    EXPECT_EQ(Held(AssetKind::diamond), diamonds);
    EXPECT_FALSE(Shop().rec.Contains("dia_cash"));

    heard.clear();
    storeService->requests.clear();
    Logic().Purchase("dia_cash", "Shop_Diamond", Hear());
    storeService->Answer(eResult::Success);
    EXPECT_EQ(heard, std::vector<eResult>{eResult::Success});
    EXPECT_EQ(Held(AssetKind::diamond), diamonds + 100);
    EXPECT_EQ(Shop().GetBc("dia_cash"), 1);
}

TEST_F(Logic_ShopTest, AnUnknownProductFailsAtOnce) {
    Logic().Purchase("no_such_product", "Shop", Hear());
    EXPECT_EQ(heard, std::vector<eResult>{eResult::Failure});
    EXPECT_TRUE(storeService->requests.empty());
}

TEST_F(Logic_ShopTest, RestoringCreditsAnOwnedNonConsumableOnceAndNeverAConsumable) {
    const int32_t gold = Held(AssetKind::gold);
    Logic().OnRestoreProduct("key_starter");
    EXPECT_EQ(Held(AssetKind::gold), gold + 1000);
    EXPECT_EQ(Shop().GetBc("pkg_starter"), 1);
    EXPECT_EQ(files.saves, 1) << "record and credit in one save";
    EXPECT_FALSE(UIIDEx::IsOpened(UIID::Pop_OpenReward)) << "a restore shows nothing";
    EXPECT_TRUE(Logged("[구매복원] 시작 : pkg_starter"));

    Logic().OnRestoreProduct("key_starter");
    EXPECT_TRUE(Logged(Logic_Shop::kRestoreAlreadyBought));
    EXPECT_EQ(Held(AssetKind::gold), gold + 1000);
    EXPECT_EQ(Shop().GetBc("pkg_starter"), 1);

    // A product without a reward is still recorded and saved.
    Logic().OnRestoreProduct("key_adremove");
    EXPECT_TRUE(Shop().IsBought("adRemovePack"));
    EXPECT_EQ(files.saves, 2);

    const int32_t diamonds = Held(AssetKind::diamond);
    for (const char* storeId : {"key_dia", "key_gone", "no_such_key"}) {
        SCOPED_TRACE(storeId);
        Logic().OnRestoreProduct(storeId);
        EXPECT_EQ(Held(AssetKind::diamond), diamonds);
    }
    EXPECT_FALSE(Shop().rec.Contains("dia_cash"));
    EXPECT_EQ(files.saves, 2);
}

TEST_F(Logic_ShopTest, PromotionsAreTheOpenUnboughtLimitedPackagesStillWithinTheirTime) {
    // lp_always has no end; lp_long was opened 10 minutes ago for two hours; lp_timed waits for
    // its unlock and was never opened.
    Shop().Open("lp_long");
    harness.Device().AdvanceMs(10 * shoptest::kMin);
    EXPECT_EQ(Logic().GetPromotionProducts(), (std::vector<std::string>{"lp_long", "lp_always"}));

    Unlock("limitPackage001");
    EXPECT_EQ(Logic().GetPromotionProducts(), (std::vector<std::string>{"lp_long", "lp_always"}))
        << "never opened, its offer counts as over";
    Shop().Open("lp_timed");
    EXPECT_EQ(Logic().GetPromotionProducts(), (std::vector<std::string>{"lp_timed", "lp_long", "lp_always"}));

    harness.Device().AdvanceMs(3600 * 1000);
    EXPECT_EQ(Logic().GetPromotionProducts(), (std::vector<std::string>{"lp_long", "lp_always"}))
        << "no seconds left";
    Shop().Buy("lp_always");
    harness.Device().AdvanceMs(3600 * 1000);
    EXPECT_EQ(Logic().GetPromotionProducts(), std::nullopt);
    EXPECT_FALSE(Logic().HasPromotion());
    EXPECT_TRUE(Logic().HasPromotionProduct()) << "the free package is still there";
}

TEST_F(Logic_ShopTest, ThePromotionShownByItselfIsOneNotSeenTodayWhoseOfferEndsFirst) {
    Unlock("limitPackage001");
    Shop().Open("lp_long");
    harness.Device().AdvanceMs(30 * shoptest::kMin);
    Shop().Open("lp_timed");
    // Left: lp_timed 3600 s, lp_long 5400 s.
    const std::vector<std::string> all = {"lp_timed", "lp_long"};
    EXPECT_EQ(Logic().GetPromotionTarget(all), "lp_timed");
    EXPECT_EQ(Logic().GetPromotionLeftTimeShortest({"lp_long", "lp_timed"}), "lp_timed");

    UserData::PlayInfo& playInfo = *UserDataMan::data().playInfo();
    playInfo.midnightRec.Record("lp_timed");
    EXPECT_EQ(Logic().GetPromotionTarget(all), "lp_long");
    playInfo.midnightRec.Record("lp_long");
    EXPECT_EQ(Logic().GetPromotionTarget(all), std::nullopt);
    EXPECT_EQ(Logic().GetPromotionLeftTimeShortest({}), "");
}

TEST_F(Logic_ShopTest, ShopKindsNameTheirContentsAndTheRestAreLoggedAsShop) {
    const std::vector<std::pair<ShopKind, Contents>> named = {
        {ShopKind::package, Contents::Shop_Package},
        {ShopKind::limitPackage, Contents::Shop_Package_Limit},
        {ShopKind::dailyPackage, Contents::Shop_Package_Daily},
        {ShopKind::cardBox, Contents::Shop_CardBox},
        {ShopKind::daily, Contents::Shop_Daily},
        {ShopKind::diamond, Contents::Shop_Diamond},
        {ShopKind::gold, Contents::Shop_Gold},
        {ShopKind::dailyFreePack, Contents::Shop_Package_DailyFree},
        {ShopKind::adRemovePack, Contents::Shop_Package_AdRemove},
    };
    for (const auto& [kind, contents] : named) {
        SCOPED_TRACE(engine::ToString(kind));
        EXPECT_EQ(Logic_Shop::ShopKindToContents(kind), contents);
    }
    for (ShopKind kind : {ShopKind::cardBoxFree, ShopKind::pass}) {
        EXPECT_EQ(Logic_Shop::ShopKindToContents(kind), Contents::Shop);
        EXPECT_TRUE(Logged("없는 Kind " + engine::ToString(kind)));
    }
}

}  // namespace
