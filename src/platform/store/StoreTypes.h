// The store billing vocabulary: product types, the store's failure reasons, product records and
// the stand-in's settings.
#pragma once

#include <string>
#include <vector>

#include "engine/io/JsonFields.h"
#include "engine/text/EnumNames.h"

namespace platform {

enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };
DEEPVAULT_ENUM_NAMES(ProductType, Consumable, NonConsumable, Subscription)

enum class StoreInitFailure { PurchasingUnavailable = 0, NoProductsAvailable = 1, AppNotKnown = 2 };
DEEPVAULT_ENUM_NAMES(StoreInitFailure, PurchasingUnavailable, NoProductsAvailable, AppNotKnown)

enum class PurchaseFailureReason {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};
DEEPVAULT_ENUM_NAMES(PurchaseFailureReason, PurchasingUnavailable, ExistingPurchasePending,
                     ProductUnavailable, SignatureInvalid, UserCancelled, PaymentDeclined,
                     DuplicateTransaction, Unknown)

// What the game answers to a delivered purchase. Pending (the default, also what a listener that is
// gone answers) keeps the transaction open: it is delivered again at the next initialisation until
// the game confirms it, so a purchase is never finished before the game has granted it.
enum class PurchaseReply { Pending = 0, Complete = 1 };
DEEPVAULT_ENUM_NAMES(PurchaseReply, Pending, Complete)

// The store names the catalogue gives product ids for.
inline constexpr const char* kAppleAppStore = "AppleAppStore";
inline constexpr const char* kGooglePlay = "GooglePlay";

struct StoreId {
    std::string store;  // kAppleAppStore, kGooglePlay, ...
    std::string id;     // the product's id in that store
};

struct ProductDefinition {
    std::string id;  // the product id the game uses
    ProductType type = ProductType::Consumable;
    std::vector<StoreId> storeIds;
    std::string storeProductId;  // the id in the store in use (the id itself when none is given)
};

struct ProductDetails {
    std::string priceText;     // "$0.99", "₩1,200"
    double price = 0;          // in the currency's units
    std::string currencyCode;  // "USD"
    std::string title;
    std::string description;
};

struct Product {
    ProductDefinition definition;
    ProductDetails details;
    bool available = false;
    // Set on a delivered purchase and, after initialisation, on owned non-consumables (except on
    // the Apple store, which tells ownership only by restoring).
    bool hasReceipt = false;
    std::string receipt;
    std::string transactionId;
};

struct StoreSettings {
    // The local price list file (see PriceList); empty: every product is sold for nothing.
    std::string priceListFile;
    // The player's store region ("US", "KR"); empty: the device's region, else "US".
    std::string region;
    // Which store this device has: the Apple store restores through RestoreTransactions, the other
    // store reports owned products on their records after initialisation.
    bool applePlatform = false;
    DEEPVAULT_JSON_FIELDS(priceListFile, region, applePlatform)
};

}  // namespace platform
