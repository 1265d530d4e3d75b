// The local store: pricing, confirmation, the ledger and the listener's answers.
#include "platform/store/StoreBilling.h"

#include "engine/base/Log.h"
#include "engine/io/DeviceInfo.h"
#include "platform/Later.h"
#include "platform/store/StoreLocales.h"

namespace platform {
namespace {

// Runs purchases against a local ledger in two steps: a call is checked and traced at once, and
// its answer reaches the listener later through AnswerLater. Initialisation comes first, because
// it loads the ledger and builds the product records that purchases and restores look up. A
// purchase then passes from InitiatePurchase through the presenter to OnConfirmation, is written
// to the ledger, and ends in Deliver, which redelivery and restore share. One purchase can be open
// at a time, and a session number ties late answers to it. Scripted outcomes decide whether a step
// succeeds, fails or stays silent.
engine::Json ProductFields(const std::string& productId) {
    engine::Json fields = engine::Json::object();
    fields["product"] = productId;
    return fields;
}

}  // namespace

StoreBilling::StoreBilling(StoreSettings settings, std::filesystem::path ledgerFile)
    : settings_(std::move(settings)),
      ledger_(ledgerFile.empty() ? PurchaseLedger::DefaultFile() : std::move(ledgerFile)),
      presenter_(std::make_shared<ScriptedPurchasePresenter>()),
      trace_("store", "store.jsonl") {
    // The region in the settings wins over the device's. The table's own spelling is kept, so a
    // setting of "kr" gives region "KR" and currency "KRW".
    std::string region = settings_.region.empty() ? engine::DeviceInfo::Facts().regionCode : settings_.region;
    const StoreLocale* locale = StoreLocales::ForRegion(region);
    if (!locale) {
        if (!region.empty()) engine::Log::Warning("store: region " + region + " is not known; pricing as US");
        // The "US" row has to stay in the table: the pointer is dereferenced below without another
        // check.
        locale = StoreLocales::ForRegion("US");
    }
    region_ = std::string(locale->region);
    currency_ = std::string(locale->currency);
}

StoreBilling::~StoreBilling() {
    // The presenter is shared and may outlive the store, so an open confirmation is taken down
    // here.
    if (purchaseOpen_ && presenter_) presenter_->Dismiss();
}

void StoreBilling::SetPriceList(PriceList list) {
    priceList_ = std::move(list);
    // Marks the list as settled, so the next initialisation keeps it and does not read the
    // settings' file.
    priceListLoaded_ = true;
}

void StoreBilling::SetPresenter(std::shared_ptr<PurchasePresenter> presenter) {
    if (purchaseOpen_ && presenter_) presenter_->Dismiss();
    // Null is replaced by a fresh scripted buyer, because Presenter() and InitiatePurchase
    // dereference the pointer unchecked.
    presenter_ = presenter ? std::move(presenter) : std::make_shared<ScriptedPurchasePresenter>();
}

void StoreBilling::Initialize(const ProductCatalog& catalog, StoreListener listener) {
    engine::Json fields = engine::Json::object();
    fields["products"] = catalog.Products().size();
    fields["store"] = StoreName();
    fields["region"] = region_;
    // While an initialisation is running, a second call is only traced: its catalogue and listener
    // are dropped and no scripted outcome is used up.
    if (initializing_) {
        fields["ignored"] = "initialising";
        trace_.Call("Initialize", fields);
        return;
    }
    listener_ = std::move(listener);
    Outcome<StoreInitFailure> outcome = initializeScript_.Next();
    // An empty catalogue turns a scripted success into NoProductsAvailable; an outcome scripted to
    // fail or to stay silent is left as it is.
    if (catalog.Empty() && outcome.Succeeds())
        outcome = Outcome<StoreInitFailure>::Fail(StoreInitFailure::NoProductsAvailable);
    fields.update(OutcomeFields(outcome));
    trace_.Call("Initialize", fields);
    initializing_ = true;
    // With a silent outcome initializing_ stays true, so later Initialize calls are ignored as
    // well.
    if (!outcome.Answers()) return;

    // The answer runs after this call has returned, when the caller's catalogue may be gone, so
    // the lambda holds its own copy.
    ProductCatalog copy = catalog;
    AnswerLater(*this, outcome.delaySeconds, [this, outcome, copy] {
        // Cleared before the listener hears anything, so that onInitializeFailed can call
        // Initialize again straight away.
        initializing_ = false;
        if (outcome.Fails()) {
            std::string message =
                copy.Empty() ? "the catalogue holds no product" : "the store is not available";
            engine::Json answer = engine::Json::object();
            answer["reason"] = engine::ToString(outcome.reason);
            answer["message"] = message;
            trace_.Answer("InitializeFailed", answer);
            listener_.onInitializeFailed(outcome.reason, message);
            return;
        }
        // The file is read at most once per store; later initialisations reuse the list and only
        // rebuild the products from it.
        if (!priceListLoaded_ && !settings_.priceListFile.empty())
            priceList_ = PriceList::Load(settings_.priceListFile);
        priceListLoaded_ = true;
        // The ledger has to be loaded before BuildProducts, which asks it what the player owns,
        // and initialized_ has to be set before onInitialized, so that the listener can start a
        // purchase from inside that callback.
        ledger_.Load();
        BuildProducts(copy);
        initialized_ = true;
        engine::Json answer = engine::Json::object();
        answer["products"] = products_.size();
        answer["currency"] = currency_;
        trace_.Answer("Initialized", answer);
        listener_.onInitialized();
        // Purchases an earlier run delivered but the game never confirmed come again, in order.
        std::vector<PurchaseLedger::Transaction> pending = ledger_.Pending();
        // Walks a copy of the pending list, because Deliver confirms transactions in the ledger
        // while the loop runs.
        for (const PurchaseLedger::Transaction& transaction : pending) {
            if (!MutableProduct(transaction.productId)) {
                engine::Log::Warning("store: pending purchase of " + transaction.productId +
                                     " is not in the catalogue; kept for later");
                continue;
            }
            CallGuarded("store delivery", [&] { Deliver(transaction.productId, transaction, false); });
        }
    });
}

// Rebuilds every record from the catalogue, the price list and the ledger. Pointers handed out
// earlier by FindProduct or FindByStoreProductId are invalid afterwards.
void StoreBilling::BuildProducts(const ProductCatalog& catalog) {
    products_.clear();
    for (const ProductDefinition& definition : catalog.Products()) {
        Product product;
        product.definition = definition;
        product.definition.storeProductId = definition.id;
        // The catalogue id is the default; an id given for this store replaces it. The loop does
        // not stop at a match, so the last of several wins.
        for (const StoreId& storeId : definition.storeIds) {
            if (storeId.store == StoreName() && !storeId.id.empty())
                product.definition.storeProductId = storeId.id;
        }
        product.details.title = definition.id;
        if (!priceList_) {
            // No price list at all: a local game gives everything away.
            product.available = true;
            product.details.price = 0;
            product.details.currencyCode = currency_;
            product.details.priceText = StoreLocales::FormatPrice(0, currency_);
        } else if (const PriceEntry* entry = priceList_->Find(definition.id)) {
            // Amount, currency and text all come from the quote, so they agree with each other.
            // Without a quote the price fields and availability keep Product's defaults, though
            // title and description are still filled in.
            if (std::optional<PriceQuote> quote = PriceList::Quote(*entry, currency_)) {
                product.available = entry->available;
                product.details.price = quote->amount;
                product.details.currencyCode = quote->currency;
                product.details.priceText = StoreLocales::FormatPrice(quote->amount, quote->currency);
            }
            if (!entry->title.empty()) product.details.title = entry->title;
            product.details.description = entry->description;
        }
        // Only non-Apple stores mark ownership here; on the Apple store the same products arrive
        // through RestoreTransactions. The id is made up from the product, "owned-sword" for
        // "sword", and is not a ledger transaction.
        if (definition.type == ProductType::NonConsumable && ledger_.Owns(definition.id) &&
            !IsApplePlatform()) {
            // This store tells what the player owns on the product records themselves.
            product.hasReceipt = true;
            product.transactionId = "owned-" + definition.id;
            product.receipt = Receipt(definition.id, product.transactionId);
        }
        products_.push_back(std::move(product));
    }
}

// The pointer leads into products_ and holds until the next initialisation rebuilds that list. Ids
// are compared exactly, and the first match is returned.
const Product* StoreBilling::FindProduct(const std::string& id) const {
    for (const Product& product : products_) {
        if (product.definition.id == id) return &product;
    }
    return nullptr;
}

const Product* StoreBilling::FindByStoreProductId(const std::string& storeProductId) const {
    for (const Product& product : products_) {
        if (product.definition.storeProductId == storeProductId) return &product;
    }
    return nullptr;
}

Product* StoreBilling::MutableProduct(const std::string& id) {
    // The cast is legal because products_ itself is not const; only the lookup is.
    return const_cast<Product*>(FindProduct(id));
}

// Stands in for a product the catalogue lacks, so that onPurchaseFailed can still tell the game
// which id it asked for.
Product StoreBilling::Unknown(const std::string& id) const {
    Product product;
    product.definition.id = id;
    product.definition.storeProductId = id;
    return product;
}

std::string StoreBilling::Receipt(const std::string& productId, const std::string& transactionId) {
    engine::Json receipt = engine::Json::object();
    receipt["store"] = "local";
    receipt["transactionId"] = transactionId;
    receipt["productId"] = productId;
    return engine::DumpJson(receipt);
}

// Answers later even for an immediate refusal, so the listener is not called from within
// InitiatePurchase. The product is captured by value, since a rebuild could replace the record
// before the answer runs.
void StoreBilling::Fail(const Product& product, PurchaseFailureReason reason, const std::string& why) {
    AnswerLater(*this, 0, [this, product, reason, why] {
        engine::Json answer = ProductFields(product.definition.id);
        answer["reason"] = engine::ToString(reason);
        if (!why.empty()) answer["message"] = why;
        trace_.Answer("PurchaseFailed", answer);
        listener_.onPurchaseFailed(product, reason);
    });
}

// The checks run from the store's state to the product's, and the first that fails gives the
// reason. A refusal leaves purchaseOpen_ and the session number alone, so a purchase already open
// is not disturbed.
void StoreBilling::InitiatePurchase(const std::string& productId) {
    engine::Json fields = ProductFields(productId);
    auto refuse = [&](PurchaseFailureReason reason, const Product& product, const char* why) {
        fields["refused"] = engine::ToString(reason);
        trace_.Call("InitiatePurchase", fields);
        Fail(product, reason, why);
    };
    if (!initialized_)
        return refuse(PurchaseFailureReason::PurchasingUnavailable, Unknown(productId),
                      "the store is not initialised");
    const Product* product = FindProduct(productId);
    if (!product)
        return refuse(PurchaseFailureReason::ProductUnavailable, Unknown(productId), "no such product");
    if (purchaseOpen_)
        return refuse(PurchaseFailureReason::ExistingPurchasePending, *product, "another purchase is open");
    if (!product->available)
        return refuse(PurchaseFailureReason::ProductUnavailable, *product, "the product is not on sale");
    // Asked before ownership: a non-consumable that is bought but unconfirmed is both pending and
    // owned, and is reported as pending, not as a duplicate.
    if (ledger_.PendingFor(productId))
        return refuse(PurchaseFailureReason::ExistingPurchasePending, *product,
                      "an earlier purchase of it is not confirmed yet");
    if (product->definition.type == ProductType::NonConsumable && ledger_.Owns(productId))
        return refuse(PurchaseFailureReason::DuplicateTransaction, *product, "the player owns it already");

    fields["price"] = product->details.priceText;
    trace_.Call("InitiatePurchase", fields);
    // Set before the presenter is called, because OnConfirmation drops an answer when no purchase
    // is open, and a presenter might answer at once.
    purchaseOpen_ = true;
    const uint64_t session = ++purchaseSession_;
    PurchaseRequest request;
    request.productId = productId;
    request.title = product->details.title;
    request.priceText = product->details.priceText;
    request.type = product->definition.type;
    // The presenter may keep the callback longer than the store lives; the Ref lets a late answer
    // find the store gone and do nothing.
    engine::Ref<StoreBilling> self(this);
    presenter_->ShowConfirmation(request, [self, session, productId](bool buy) {
        if (self) self->OnConfirmation(session, productId, buy);
    });
}

void StoreBilling::OnConfirmation(uint64_t session, const std::string& productId, bool buy) {
    // Drops stale answers: if session 1 was cancelled and session 2 is now open, a late answer
    // carrying 1 is ignored.
    if (session != purchaseSession_ || !purchaseOpen_) return;
    const Product* product = FindProduct(productId);
    // A copy of the record, so the delayed answer does not rely on a pointer into products_.
    Product record = product ? *product : Unknown(productId);
    engine::Json fields = ProductFields(productId);
    fields["choice"] = buy ? "buy" : "cancel";
    if (!buy) {
        trace_.Note("Confirmation", fields);
        purchaseOpen_ = false;
        Fail(record, PurchaseFailureReason::UserCancelled, "");
        return;
    }
    Outcome<PurchaseFailureReason> outcome = purchaseScript_.Next();
    fields.update(OutcomeFields(outcome));
    trace_.Note("Confirmation", fields);
    if (!outcome.Answers()) return;  // the store never answers: the purchase stays open
    AnswerLater(*this, outcome.delaySeconds, [this, session, productId, outcome, record] {
        if (session != purchaseSession_) return;
        // The purchase is closed before the listener is called, so the game may start another one
        // from within its callback.
        purchaseOpen_ = false;
        if (outcome.Fails()) {
            engine::Json answer = ProductFields(productId);
            answer["reason"] = engine::ToString(outcome.reason);
            trace_.Answer("PurchaseFailed", answer);
            listener_.onPurchaseFailed(record, outcome.reason);
            return;
        }
        // Recorded before delivery: if the game stops before confirming, the transaction is still
        // in the ledger and is delivered again at the next initialisation.
        std::optional<PurchaseLedger::Transaction> transaction =
            ledger_.RecordPurchase(productId, record.definition.type == ProductType::NonConsumable);
        if (!transaction) {
            // Nothing is charged for a purchase the store could not record.
            engine::Json answer = ProductFields(productId);
            answer["reason"] = engine::ToString(PurchaseFailureReason::Unknown);
            answer["message"] = "the purchase could not be recorded";
            trace_.Answer("PurchaseFailed", answer);
            listener_.onPurchaseFailed(record, PurchaseFailureReason::Unknown);
            return;
        }
        Deliver(productId, *transaction, false);
    });
}

void StoreBilling::Deliver(const std::string& productId, const PurchaseLedger::Transaction& transaction,
                           bool restored) {
    Product* product = MutableProduct(productId);
    // A product missing from the catalogue is not delivered, and its transaction stays pending.
    if (!product) return;
    product->hasReceipt = true;
    product->transactionId = transaction.transactionId;
    product->receipt = Receipt(productId, transaction.transactionId);
    // The listener gets a copy, so what it does to the store during the call cannot change or
    // invalidate the product it is reading.
    Product delivered = *product;
    engine::Json answer = ProductFields(productId);
    answer["transactionId"] = transaction.transactionId;
    if (restored) answer["restored"] = true;
    trace_.Answer("ProcessPurchase", answer);
    PurchaseReply result = listener_.processPurchase(delivered);
    engine::Json reply = ProductFields(productId);
    reply["result"] = engine::ToString(result);
    trace_.Note("Processed", reply);
    // Restored deliveries carry made-up ids that the ledger does not hold, so there is nothing to
    // confirm. Any reply but Complete leaves a real transaction pending until FinishPurchase.
    if (result == PurchaseReply::Complete && !restored) ledger_.Confirm(transaction.transactionId);
}

void StoreBilling::FinishPurchase(const std::string& productId) {
    engine::Json fields = ProductFields(productId);
    const PurchaseLedger::Transaction* pending = ledger_.PendingFor(productId);
    if (!pending) {
        fields["ignored"] = "nothing pending";
        trace_.Call("FinishPurchase", fields);
        return;
    }
    // The id is copied into the trace fields before Confirm, which removes the entry the pointer
    // leads to.
    fields["transactionId"] = pending->transactionId;
    fields["confirmed"] = ledger_.Confirm(pending->transactionId);
    trace_.Call("FinishPurchase", fields);
}

void StoreBilling::RestoreTransactions(engine::Delegate<void(bool ok, const std::string& error)> done) {
    engine::Json fields = engine::Json::object();
    auto refuse = [&](std::string why) {
        fields["refused"] = why;
        trace_.Call("RestoreTransactions", fields);
        AnswerLater(*this, 0, [this, done, why] {
            engine::Json answer = engine::Json::object();
            answer["ok"] = false;
            answer["error"] = why;
            trace_.Answer("RestoreDone", answer);
            done(false, why);
        });
    };
    if (!initialized_) return refuse("the store is not initialised");
    if (!IsApplePlatform()) return refuse("this store reports owned products by itself");
    Outcome<> outcome = restoreScript_.Next();
    fields.update(OutcomeFields(outcome));
    trace_.Call("RestoreTransactions", fields);
    // A silent outcome means that done is not called at all for this restore.
    if (!outcome.Answers()) return;
    AnswerLater(*this, outcome.delaySeconds, [this, done, outcome] {
        if (outcome.Fails()) {
            std::string error = outcome.reason.empty() ? "the restore failed" : outcome.reason;
            engine::Json answer = engine::Json::object();
            answer["ok"] = false;
            answer["error"] = error;
            trace_.Answer("RestoreDone", answer);
            done(false, error);
            return;
        }
        std::vector<std::string> owned = ledger_.Owned();
        size_t restored = 0;
        for (const std::string& productId : owned) {
            const Product* product = FindProduct(productId);
            // Owned ids that the current catalogue lacks, or no longer lists as non-consumable,
            // are skipped and not counted.
            if (!product || product->definition.type != ProductType::NonConsumable) continue;
            // Counts deliveries made, whatever the game replies. Owning "sword" and "shield", both
            // in the catalogue, gives ids "restored-sword" and "restored-shield" and a count of 2.
            ++restored;
            PurchaseLedger::Transaction transaction{"restored-" + productId, productId};
            CallGuarded("store restore", [&] { Deliver(productId, transaction, true); });
        }
        engine::Json answer = engine::Json::object();
        answer["ok"] = true;
        answer["restored"] = restored;
        trace_.Answer("RestoreDone", answer);
        done(true, "");
    });
}

}  // namespace platform
