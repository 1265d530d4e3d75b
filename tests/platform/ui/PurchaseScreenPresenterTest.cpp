// The purchase confirmation: what it shows, and Buy and Cancel tapped through the pointer system.
#include "platform/ui/PurchaseScreenPresenter.h"

#include <gtest/gtest.h>

#include "platform/store/StoreBilling.h"
#include "platform/ui/ScreenTest.h"

namespace platform {
namespace {

// Takes a purchase from InitiatePurchase through the confirmation screen to the listener. The
// fixture sets up a store with one consumable, "gems", and a listener that notes each outcome as
// "bought:" or "failed:" in the recorder. A test starts the purchase, taps Buy or Cancel, gives
// the answer a frame to arrive, and checks both the note and that the screen is gone.
class PurchaseScreenTest : public testing::ScreenTest {
protected:
    PurchaseScreenTest() {
        StoreSettings settings;
        settings.region = "US";
        store_ = std::make_unique<StoreBilling>(settings);
        PriceList prices;
        PriceEntry entry;
        entry.id = "gems";
        entry.title = "A pile of gems";
        // The only price is in dollars and the region is "US", which the dialog is expected to
        // show as "$4.99".
        entry.prices.Add("USD", 4.99);
        prices.Add(entry);
        store_->SetPriceList(prices);
        screens_ = std::make_shared<PurchaseScreenPresenter>();
        store_->SetPresenter(screens_);
        ProductCatalog catalog;
        catalog.AddProduct("gems", ProductType::Consumable);
        StoreListener listener;
        listener.processPurchase = [this](const Product& product) {
            recorder_.Note("bought:" + product.definition.id);
            // Complete tells the store that the product has been delivered, so the purchase need
            // not be kept pending.
            return PurchaseReply::Complete;
        };
        listener.onPurchaseFailed = [this](const Product&, PurchaseFailureReason reason) {
            recorder_.Note("failed:" + engine::ToString(reason));
        };
        // Prices and presenter are in place before the store starts, and the listener is handed
        // over here.
        store_->Initialize(catalog, listener);
        harness_.StepFrames(1);
    }

    // The listener inside store_ writes to this recorder, so it is declared first and outlives the
    // store.
    testing::Recorder recorder_;
    std::unique_ptr<StoreBilling> store_;
    std::shared_ptr<PurchaseScreenPresenter> screens_;
};

TEST_F(PurchaseScreenTest, ShowsTheProductAndBuysOnBuy) {
    store_->InitiatePurchase("gems");
    engine::Object* screen = screens_->ScreenObject();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(TextOf(screen, "Dialog/Product"), "A pile of gems");
    EXPECT_EQ(TextOf(screen, "Dialog/Price"), "$4.99");
    EXPECT_EQ(TextOf(screen, "Dialog/Buy/Label"), "Buy");
    Tap(screens_->BuyButton());
    harness_.StepFrames(1);
    // One note only: a purchase delivered twice would fail here.
    ASSERT_EQ(recorder_.Seen().size(), 1u);
    EXPECT_EQ(recorder_.Seen()[0].substr(0, 12), "bought:gems@");
    EXPECT_EQ(screens_->ScreenObject(), nullptr);
}

TEST_F(PurchaseScreenTest, CancelAnswersUserCancelled) {
    store_->InitiatePurchase("gems");
    Tap(screens_->CancelButton());
    harness_.StepFrames(1);
    ASSERT_EQ(recorder_.Seen().size(), 1u);
    EXPECT_EQ(recorder_.Seen()[0].substr(0, 21), "failed:UserCancelled@");
    EXPECT_EQ(screens_->ScreenObject(), nullptr);
    // A cancelled purchase must leave nothing waiting in the ledger to be delivered later.
    EXPECT_TRUE(store_->Ledger().Pending().empty());
}

}  // namespace
}  // namespace platform
