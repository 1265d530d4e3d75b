// The store stand-in: initialisation, the purchase outcomes through the confirmation, duplicate
// non-consumables, restore, transactions left pending, and prices from the local list.
#include "platform/store/StoreBilling.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/core/Object.h"
#include "platform/StandInTest.h"
#include "platform/store/StoreLocales.h"

namespace platform {
namespace {

using testing::Recorder;
using testing::TraceNames;

// starter has a price just in EUR, which forces a fallback from the region's currency, and retired
// is priced but off sale. The check is EXPECT because ASSERT needs a void function; after a failed
// parse an empty list is returned.
PriceList Prices() {
    std::string error;
    auto list = PriceList::Parse(R"({"products": [
        {"id": "gems", "prices": {"USD": 0.99, "KRW": 1200}, "title": "A pile of gems"},
        {"id": "noads", "prices": {"USD": 2.99, "KRW": 3300}},
        {"id": "starter", "prices": {"EUR": 1.09}},
        {"id": "retired", "prices": {"USD": 5}, "available": false}
    ]})",
                                 &error);
    EXPECT_TRUE(list) << error;
    return list ? *list : PriceList{};
}

// gems and noads have an id for each store; the others have none, so their own id serves there as
// well. unpriced does not appear in Prices(), which makes it unavailable once that list is set.
ProductCatalog Catalog() {
    ProductCatalog catalog;
    catalog.AddProduct("gems", ProductType::Consumable,
                       {{kAppleAppStore, "ios.gems"}, {kGooglePlay, "gp.gems"}});
    catalog.AddProduct("noads", ProductType::NonConsumable,
                       {{kAppleAppStore, "ios.noads"}, {kGooglePlay, "gp.noads"}});
    catalog.AddProduct("starter", ProductType::NonConsumable);
    catalog.AddProduct("retired", ProductType::Consumable);
    catalog.AddProduct("unpriced", ProductType::Consumable);
    return catalog;
}

// Runs one StoreBilling against a scripted buyer. The listener's calls arrive as frames are
// stepped and are noted as text@frame. Owned and pending purchases are kept in the harness's data
// folder, so they survive Rebuild, while the store, its listener, its scripts and the buyer start
// afresh. Rebuild leaves recorder_, answer_ and delivered_ alone, so a test can compare deliveries
// before and after a restart.
class StoreTest : public ::testing::Test {
protected:
    StoreTest() : harness_(testing::StepOptions()) { Rebuild(false); }

    // A fresh store over the same data folder (as at the next start of the game).
    void Rebuild(bool apple, std::string region = "US") {
        StoreSettings settings;
        settings.region = std::move(region);
        settings.applePlatform = apple;
        store_ = std::make_unique<StoreBilling>(settings);
        store_->SetPriceList(Prices());
        // A buyer with no choice pushed buys by itself, and its count of shown confirmations
        // starts again here.
        buyer_ = std::make_shared<ScriptedPurchasePresenter>();
        store_->SetPresenter(buyer_);
    }

    StoreListener Listener() {
        StoreListener listener;
        listener.onInitialized = [this] { recorder_.Note("initialized"); };
        listener.onInitializeFailed = [this](StoreInitFailure reason, const std::string&) {
            recorder_.Note("initializeFailed:" + engine::ToString(reason));
        };
        // answer_ is read when the purchase is delivered, not when the listener is made, so a test
        // can change it between purchases. The product is copied into delivered_ and stays
        // readable after the store is gone.
        listener.processPurchase = [this](const Product& product) {
            recorder_.Note("process:" + product.definition.id);
            delivered_.push_back(product);
            return answer_;
        };
        listener.onPurchaseFailed = [this](const Product& product, PurchaseFailureReason reason) {
            recorder_.Note("failed:" + product.definition.id + ":" + engine::ToString(reason));
        };
        return listener;
    }

    // Clears the notes and restarts the count once the store is ready, so what a test does next is
    // numbered from @1. delivered_ is not cleared. To see the notes of the initialisation itself,
    // call Initialize directly.
    void Initialise() {
        store_->Initialize(Catalog(), Listener());
        harness_.StepFrames(1);
        ASSERT_TRUE(store_->IsInitialized());
        recorder_.Clear();
        recorder_.Restart();
    }

    engine::testing::Harness harness_;
    Recorder recorder_;
    std::unique_ptr<StoreBilling> store_;
    std::shared_ptr<ScriptedPurchasePresenter> buyer_;
    PurchaseReply answer_ = PurchaseReply::Complete;
    std::vector<Product> delivered_;
};

TEST_F(StoreTest, InitialisesOrFailsWithTheScriptedReason) {
    // The scripted failure counts for one call. Each attempt is answered a frame after it is made
    // and two frames are stepped between them, so the answers come at 0 + 1, 2 + 1 and 4 + 1.
    store_->InitializeScript().Push(Outcome<StoreInitFailure>::Fail(StoreInitFailure::AppNotKnown));
    store_->Initialize(Catalog(), Listener());
    harness_.StepFrames(2);
    EXPECT_FALSE(store_->IsInitialized());
    store_->Initialize(ProductCatalog{}, Listener());
    harness_.StepFrames(2);
    store_->Initialize(Catalog(), Listener());
    harness_.StepFrames(2);
    EXPECT_TRUE(store_->IsInitialized());
    EXPECT_EQ(recorder_.Seen(),
              (std::vector<std::string>{"initializeFailed:AppNotKnown@1",
                                        "initializeFailed:NoProductsAvailable@3", "initialized@5"}));
}

TEST_F(StoreTest, PricesProductsFromTheListInTheRegionsCurrency) {
    Rebuild(false, "kr");
    Initialise();
    EXPECT_EQ(store_->Region(), "KR");
    const Product* gems = store_->FindProduct("gems");
    ASSERT_NE(gems, nullptr);
    EXPECT_TRUE(gems->available);
    EXPECT_EQ(gems->details.currencyCode, "KRW");
    EXPECT_DOUBLE_EQ(gems->details.price, 1200);
    // The literal is split because a hex escape takes in as many hex digits as follow it: the 1 of
    // 1,200 would become part of the last escape.
    EXPECT_EQ(gems->details.priceText,
              "\xE2\x82\xA9"
              "1,200");
    EXPECT_EQ(gems->details.title, "A pile of gems");
    EXPECT_EQ(gems->definition.storeProductId, "gp.gems");
    EXPECT_EQ(store_->FindByStoreProductId("gp.gems"), gems);
    // No price in the region's currency: the list's own currency.
    EXPECT_EQ(store_->FindProduct("starter")->details.priceText, "1,09 \xE2\x82\xAC");
    EXPECT_EQ(store_->FindProduct("starter")->definition.storeProductId, "starter");
    // Two ways to be off sale: marked so in the list, or absent from it. Both products are still
    // found, while an id outside the catalog gives null.
    EXPECT_FALSE(store_->FindProduct("retired")->available);
    EXPECT_FALSE(store_->FindProduct("unpriced")->available);
    EXPECT_EQ(store_->FindProduct("nothing"), nullptr);
}

// With no list set, a missing price means free and not unavailable: unpriced costs $0.00 here but
// is off sale under Prices(). The empty listener shows that initialisation needs no callbacks.
TEST_F(StoreTest, WithoutAPriceListEverythingIsFreeAndAnUnknownRegionPricesAsUs) {
    StoreSettings settings;
    settings.region = "ZZ";
    StoreBilling store(settings);
    store.Initialize(Catalog(), {});
    harness_.StepFrames(1);
    ASSERT_TRUE(store.IsInitialized());
    EXPECT_EQ(store.Currency(), "USD");
    EXPECT_TRUE(store.FindProduct("unpriced")->available);
    EXPECT_EQ(store.FindProduct("unpriced")->details.priceText, "$0.00");
}

// One purchase from call to answer: what the buyer chooses, what the store answers, and the notes
// and trace that should follow.
struct PurchaseCase {
    const char* name;
    const char* product;
    bool initialise;
    ScriptedPurchasePresenter::Choice choice;
    Outcome<PurchaseFailureReason> outcome;
    std::vector<std::string> seen;
    std::vector<std::string> trace;  // after initialisation
};

class StorePurchaseTest : public StoreTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(StorePurchaseTest, AnswersTheScriptedOutcome) {
    const PurchaseCase& c = GetParam();
    if (c.initialise) {
        Initialise();
    } else {
        // Initialisation asked for and never answered: the listener is there, the store is not.
        store_->InitializeScript().Push(Outcome<StoreInitFailure>::Never());
        store_->Initialize(Catalog(), Listener());
    }
    // The trace already holds the initialisation, whose length depends on the branch taken, so
    // that part is cut off below.
    size_t before = TraceNames(store_->GetTrace()).size();
    buyer_->Push(c.choice);
    store_->PurchaseScript().Push(c.outcome);
    store_->InitiatePurchase(c.product);
    EXPECT_TRUE(recorder_.Seen().empty());
    harness_.StepFrames(20);
    EXPECT_EQ(recorder_.Seen(), c.seen);
    std::vector<std::string> trace = TraceNames(store_->GetTrace());
    EXPECT_EQ(std::vector<std::string>(trace.begin() + static_cast<long>(before), trace.end()), c.trace);
}

using Choice = ScriptedPurchasePresenter::Choice;
using PurchaseOutcome = Outcome<PurchaseFailureReason>;

// The buyer takes frame 1 and the store the next, so a plain purchase ends at @2 and one delayed
// by 1.0 second, eight frames, at 1 + 8 = 9. An unknown product, one off sale or a store not
// initialised is refused at @1, with no Confirmation in the trace. Confirmation is written when
// the buyer answers, not when asked, so PlayerNeverAnswers lacks it. After a Cancel the scripted
// success plays no part.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, StorePurchaseTest,
    ::testing::ValuesIn(std::vector<PurchaseCase>{
        {"Bought",
         "gems",
         true,
         Choice::Buy,
         PurchaseOutcome::Succeed(),
         {"process:gems@2"},
         {"call:InitiatePurchase", "note:Confirmation", "answer:ProcessPurchase", "note:Processed"}},
        {"BoughtLate",
         "gems",
         true,
         Choice::Buy,
         PurchaseOutcome::Succeed(1.0),
         {"process:gems@9"},
         {"call:InitiatePurchase", "note:Confirmation", "answer:ProcessPurchase", "note:Processed"}},
        {"Cancelled",
         "gems",
         true,
         Choice::Cancel,
         PurchaseOutcome::Succeed(),
         {"failed:gems:UserCancelled@2"},
         {"call:InitiatePurchase", "note:Confirmation", "answer:PurchaseFailed"}},
        {"Declined",
         "gems",
         true,
         Choice::Buy,
         PurchaseOutcome::Fail(PurchaseFailureReason::PaymentDeclined),
         {"failed:gems:PaymentDeclined@2"},
         {"call:InitiatePurchase", "note:Confirmation", "answer:PurchaseFailed"}},
        {"StoreNeverAnswers",
         "gems",
         true,
         Choice::Buy,
         PurchaseOutcome::Never(),
         {},
         {"call:InitiatePurchase", "note:Confirmation"}},
        {"PlayerNeverAnswers",
         "gems",
         true,
         Choice::Never,
         PurchaseOutcome::Succeed(),
         {},
         {"call:InitiatePurchase"}},
        {"UnknownProduct",
         "nothing",
         true,
         Choice::Buy,
         PurchaseOutcome::Succeed(),
         {"failed:nothing:ProductUnavailable@1"},
         {"call:InitiatePurchase", "answer:PurchaseFailed"}},
        {"NotOnSale",
         "retired",
         true,
         Choice::Buy,
         PurchaseOutcome::Succeed(),
         {"failed:retired:ProductUnavailable@1"},
         {"call:InitiatePurchase", "answer:PurchaseFailed"}},
        {"NotInitialised",
         "gems",
         false,
         Choice::Buy,
         PurchaseOutcome::Succeed(),
         {"failed:gems:PurchasingUnavailable@1"},
         {"call:InitiatePurchase", "answer:PurchaseFailed"}},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, ADeliveredPurchaseCarriesItsReceiptAndASecondPurchaseWaitsForTheFirst) {
    Initialise();
    // Holds the confirmation open, so the gems purchase is still in progress when noads is asked
    // for. noads fails without disturbing it, and Answer(true) then lets gems finish.
    buyer_->Push(Choice::Never);
    store_->InitiatePurchase("gems");
    store_->InitiatePurchase("noads");
    harness_.StepFrames(1);
    EXPECT_EQ(recorder_.Seen(), (std::vector<std::string>{"failed:noads:ExistingPurchasePending@1"}));
    ASSERT_TRUE(buyer_->Answer(true));
    EXPECT_EQ(buyer_->LastRequest().priceText, "$0.99");
    harness_.StepFrames(1);
    ASSERT_EQ(delivered_.size(), 1u);
    EXPECT_TRUE(delivered_[0].hasReceipt);
    EXPECT_EQ(delivered_[0].transactionId, "local-1");
    EXPECT_NE(delivered_[0].receipt.find("local-1"), std::string::npos);
    EXPECT_TRUE(store_->Ledger().Pending().empty()) << "a Complete answer closes the transaction";
    EXPECT_FALSE(store_->Ledger().Owns("gems")) << "consumables are not owned";
}

TEST_F(StoreTest, ASecondPurchaseOfAnOwnedNonConsumableIsADuplicateEvenAfterARestart) {
    Initialise();
    store_->InitiatePurchase("noads");
    harness_.StepFrames(2);
    EXPECT_TRUE(store_->Ledger().Owns("noads"));
    // Refused in the same run as well: delivered_ still has one entry at the end. The notes
    // checked below come from the run after Rebuild, since Initialise clears the earlier ones.
    store_->InitiatePurchase("noads");
    harness_.StepFrames(2);

    Rebuild(false);
    Initialise();
    EXPECT_TRUE(store_->FindProduct("noads")->hasReceipt) << "this store reports ownership on the record";
    store_->InitiatePurchase("noads");
    harness_.StepFrames(2);
    EXPECT_EQ(recorder_.Seen(), (std::vector<std::string>{"failed:noads:DuplicateTransaction@1"}));
    EXPECT_EQ(buyer_->ShownCount(), 0u) << "no confirmation for what the player owns";
    EXPECT_EQ(delivered_.size(), 1u);
}

TEST_F(StoreTest, RestoreAnswersEachOwnedProductOnceBeforeDone) {
    Initialise();
    store_->InitiatePurchase("starter");
    harness_.StepFrames(2);
    store_->InitiatePurchase("gems");
    harness_.StepFrames(2);
    store_->InitiatePurchase("noads");
    harness_.StepFrames(2);
    // Owned keeps the order of purchase and leaves out gems, a consumable; the restore below
    // follows the same order.
    ASSERT_EQ(store_->Ledger().Owned(), (std::vector<std::string>{"starter", "noads"}));

    // The other store has no restore call: it says so.
    auto done = [this](bool ok, const std::string&) { recorder_.Note(ok ? "done" : "refused"); };
    recorder_.Clear();
    recorder_.Restart();
    store_->RestoreTransactions(done);
    harness_.StepFrames(2);
    EXPECT_EQ(recorder_.Seen(), (std::vector<std::string>{"refused@1"}));

    Rebuild(true);
    Initialise();
    EXPECT_FALSE(store_->FindProduct("noads")->hasReceipt)
        << "the Apple store reports ownership only by restoring";
    // The owned products come through processPurchase as if just bought, followed by done on the
    // same frame. The refused call is made at frame 3 and answered at 4, with no products before
    // it.
    store_->RestoreTransactions(done);
    harness_.StepFrames(3);
    store_->RestoreScript().Push(Outcome<>::Fail("not signed in to the store"));
    store_->RestoreTransactions(done);
    harness_.StepFrames(3);
    EXPECT_EQ(recorder_.Seen(),
              (std::vector<std::string>{"process:starter@1", "process:noads@1", "done@1", "refused@4"}));
}

TEST_F(StoreTest, APurchaseTheGameLeavesPendingIsDeliveredAgainUntilConfirmed) {
    Initialise();
    answer_ = PurchaseReply::Pending;
    store_->InitiatePurchase("gems");
    harness_.StepFrames(2);
    ASSERT_EQ(store_->Ledger().Pending().size(), 1u);
    // The first gems transaction is still open, so this purchase must deliver nothing: delivered_
    // reaches two through the first delivery and its repeat after the restart.
    store_->InitiatePurchase("gems");
    harness_.StepFrames(2);

    // Next start: delivered again right after initialisation; the listener is gone in between.
    Rebuild(false);
    answer_ = PurchaseReply::Complete;
    store_->Initialize(Catalog(), Listener());
    harness_.StepFrames(2);
    EXPECT_TRUE(store_->Ledger().Pending().empty());
    Rebuild(false);
    Initialise();
    harness_.StepFrames(2);
    EXPECT_EQ(recorder_.Seen(), std::vector<std::string>{});
    ASSERT_EQ(delivered_.size(), 2u);
    // The repeat carries the transaction id of the first delivery, so it can be told from a new
    // purchase.
    EXPECT_EQ(delivered_[0].transactionId, delivered_[1].transactionId);

    // Pending and then confirmed by the game itself.
    answer_ = PurchaseReply::Pending;
    store_->InitiatePurchase("gems");
    harness_.StepFrames(2);
    ASSERT_EQ(store_->Ledger().Pending().size(), 1u);
    store_->FinishPurchase("gems");
    EXPECT_TRUE(store_->Ledger().Pending().empty());
}

TEST_F(StoreTest, AListenerThatIsGoneLeavesThePurchasePending) {
    Initialise();
    auto* owner = engine::Object::Create("Shop");
    StoreListener listener;
    // Bound to owner, so the delegate is not run once owner is destroyed. The lambda would answer
    // Complete, and the transaction left pending proves that it did not run.
    listener.processPurchase = engine::Delegate<PurchaseReply(const Product&)>(
        *owner, [](const Product&) { return PurchaseReply::Complete; });
    // A second Initialize on a running store puts this listener in place of the fixture's, which
    // would have answered Complete.
    store_->Initialize(Catalog(), listener);
    harness_.StepFrames(1);
    store_->InitiatePurchase("gems");
    engine::Object::Destroy(owner);
    harness_.StepFrames(3);
    EXPECT_EQ(store_->Ledger().Pending().size(), 1u) << "never finished without a grant";
}

TEST_F(StoreTest, ADamagedLedgerIsSetAsideAndNotOverwritten) {
    const auto file = PurchaseLedger::DefaultFile();
    { std::ofstream(file) << "{\"owned\": [\"noads\""; }
    // The constructor has already built store_, so the cut-off JSON is met during initialisation
    // and not before. The store still starts, with nothing owned, and the damaged file is kept
    // under a new name.
    Initialise();
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".damaged"));
    EXPECT_FALSE(store_->Ledger().Owns("noads"));
    EXPECT_TRUE(harness_.LogLines().Contains("is damaged"));
}

// Codes and regions are matched without regard to case. EUR takes the style of de-DE, its first
// region, so 1234.5 becomes 1.234,50 with the sign behind it. A currency with no locale gets two
// decimals and its code.
TEST(StoreLocales, FindsTheFirstRegionOfACurrencyAndWritesPricesInItsStyle) {
    ASSERT_NE(StoreLocales::ForCurrency("eur"), nullptr);
    EXPECT_EQ(StoreLocales::ForCurrency("eur")->name, "de-DE");
    EXPECT_EQ(StoreLocales::ForCurrency("xyz"), nullptr);
    EXPECT_EQ(StoreLocales::ForRegion("jp")->currency, "JPY");
    EXPECT_EQ(StoreLocales::FormatPrice(10, "USD"), "$10.00");
    EXPECT_EQ(StoreLocales::FormatPrice(1234.5, "EUR"), "1.234,50 \xE2\x82\xAC");
    EXPECT_EQ(StoreLocales::FormatPrice(2.5, "XYZ"), "2.50 XYZ");
}

TEST(PriceList, LeavesOutBadEntriesAndRefusesWhatIsNoPriceList) {
    engine::testing::Harness harness;
    std::string error;
    // Four of the five entries are left out: a price below zero, the code DOLLARS, a repeated id
    // and a missing id. A bad entry costs just itself, while products that are not an array, or
    // text that is not JSON, refuse the whole list.
    auto list = PriceList::Parse(R"({"products": [
        {"id": "ok", "prices": {"usd": 1}},
        {"id": "negative", "prices": {"USD": -1}},
        {"id": "code", "prices": {"DOLLARS": 1}},
        {"id": "ok", "prices": {"USD": 2}},
        {"prices": {"USD": 2}}
    ]})",
                                 &error);
    ASSERT_TRUE(list) << error;
    EXPECT_EQ(list->Count(), 1u);
    EXPECT_EQ(PriceList::Quote(*list->Find("ok"), "KRW")->currency, "USD");
    EXPECT_FALSE(PriceList::Parse(R"({"products": {"id": 1}})", &error));
    EXPECT_FALSE(PriceList::Parse("not json", &error));
    // A file that does not exist gives an empty list, not an error.
    EXPECT_EQ(PriceList::Load("/no/such/prices.json").Count(), 0u);
}

}  // namespace
}  // namespace platform
