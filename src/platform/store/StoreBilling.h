// StoreBilling: the local stand-in of the platform's store billing. The game hands over its
// catalogue and a listener; the store prices the products from a local price list in the player's
// region, asks the player to confirm each purchase (Buy or Cancel) through a presenter, keeps
// owned non-consumables and unconfirmed transactions in a ledger file, and answers through the
// listener on later frames: initialised or initialise failed, each purchase delivered or failed
// with one of the store's reasons, and, on the Apple store, each owned product once per restore.
// Every call and answer is traced to "store.jsonl"; tests script initialisation, purchases and
// restores.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "platform/Outcome.h"
#include "platform/Trace.h"
#include "platform/store/PriceList.h"
#include "platform/store/ProductCatalog.h"
#include "platform/store/PurchaseLedger.h"
#include "platform/store/PurchasePresenter.h"
#include "platform/store/StoreTypes.h"

namespace platform {

// The store's answers. A listener bound to an engine object is skipped once that object is gone;
// a purchase it can then not take stays pending and is delivered again at the next initialisation.
struct StoreListener {
    engine::Delegate<void()> onInitialized;
    engine::Delegate<void(StoreInitFailure, const std::string& message)> onInitializeFailed;
    engine::Delegate<PurchaseReply(const Product&)> processPurchase;
    engine::Delegate<void(const Product&, PurchaseFailureReason)> onPurchaseFailed;
};

class StoreBilling : public engine::Lifetime {
public:
    // An empty ledger file means PurchaseLedger::DefaultFile().
    explicit StoreBilling(StoreSettings settings = {}, std::filesystem::path ledgerFile = {});
    ~StoreBilling();
    StoreBilling(const StoreBilling&) = delete;
    StoreBilling& operator=(const StoreBilling&) = delete;

    // Answers onInitialized or onInitializeFailed on a later frame; after onInitialized every
    // transaction left unconfirmed by an earlier run is delivered again through processPurchase.
    void Initialize(const ProductCatalog& catalog, StoreListener listener);
    bool IsInitialized() const { return initialized_; }

    // The products of the catalogue, priced (empty until initialised).
    const std::vector<Product>& Products() const { return products_; }
    const Product* FindProduct(const std::string& id) const;
    const Product* FindByStoreProductId(const std::string& storeProductId) const;

    // Asks the player to confirm, then delivers the purchase through processPurchase or fails it
    // through onPurchaseFailed. A non-consumable already owned fails as DuplicateTransaction.
    void InitiatePurchase(const std::string& productId);
    // Closes a delivered purchase the game answered Pending to.
    void FinishPurchase(const std::string& productId);
    // Apple store only: delivers each owned non-consumable once through processPurchase, then
    // answers done(true). Other stores and an uninitialised store answer done(false, why).
    void RestoreTransactions(engine::Delegate<void(bool ok, const std::string& error)> done);

    // Which restore path the game takes.
    bool IsApplePlatform() const { return settings_.applePlatform; }
    const char* StoreName() const { return settings_.applePlatform ? kAppleAppStore : kGooglePlay; }
    const std::string& Region() const { return region_; }
    const std::string& Currency() const { return currency_; }

    // --- scripting ---
    OutcomeScript<StoreInitFailure>& InitializeScript() { return initializeScript_; }
    // What happens after the player chose Buy.
    OutcomeScript<PurchaseFailureReason>& PurchaseScript() { return purchaseScript_; }
    OutcomeScript<>& RestoreScript() { return restoreScript_; }
    // Prices from this list instead of the settings' file (takes effect at the next initialisation).
    void SetPriceList(PriceList list);
    // Without one set, a ScriptedPurchasePresenter that buys on the next frame.
    void SetPresenter(std::shared_ptr<PurchasePresenter> presenter);
    PurchasePresenter& Presenter() { return *presenter_; }

    const PurchaseLedger& Ledger() const { return ledger_; }
    const StoreSettings& Settings() const { return settings_; }
    const Trace& GetTrace() const { return trace_; }

private:
    void BuildProducts(const ProductCatalog& catalog);
    Product* MutableProduct(const std::string& id);
    Product Unknown(const std::string& id) const;
    void Fail(const Product& product, PurchaseFailureReason reason, const std::string& why);
    void OnConfirmation(uint64_t session, const std::string& productId, bool buy);
    void Deliver(const std::string& productId, const PurchaseLedger::Transaction& transaction, bool restored);
    static std::string Receipt(const std::string& productId, const std::string& transactionId);

    StoreSettings settings_;
    std::string region_;
    std::string currency_;
    std::optional<PriceList> priceList_;  // nullopt: none configured
    bool priceListLoaded_ = false;
    PurchaseLedger ledger_;
    StoreListener listener_;
    bool initialized_ = false;
    bool initializing_ = false;
    std::vector<Product> products_;
    bool purchaseOpen_ = false;
    uint64_t purchaseSession_ = 0;
    OutcomeScript<StoreInitFailure> initializeScript_;
    OutcomeScript<PurchaseFailureReason> purchaseScript_;
    OutcomeScript<> restoreScript_;
    std::shared_ptr<PurchasePresenter> presenter_;
    Trace trace_;
};

}  // namespace platform
