// The records of the shop part: a product's purchase record, today's daily shop and today's
// daily packages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/save/Reward.h"
#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"

namespace UserData {

class BuyInfo {
public:
    int64_t openTs = 0;  // game ms when the product was opened for sale; 0 = never
    int64_t ts = 0;      // game ms of the last purchase; 0 = never
    int32_t bc = 0;      // purchases

    DEEPVAULT_JSON_FIELDS(openTs, ts, bc)
};

// The six products drawn for today, one per slot.
class DailyShop {
public:
    int64_t resetTs = -1;                              // game ms of the last draw; -1 = never drawn
    engine::Dictionary<std::string, Reward> products;  // product id -> the drawn reward

    DailyShop() = default;
    void Init() { Clear(); }
    void Clear() {
        products.Clear();
        resetTs = -1;
    }
    // Takes the products only; resetTs stays, so a copied shop draws anew at its next look.
    void Copy(const DailyShop& data) { products = data.products; }

    DEEPVAULT_JSON_FIELDS(resetTs, products)
};

// The daily packages offered today.
class DailyPackageShop {
public:
    std::vector<std::string> products;  // product ids
    int64_t resetTs = -1;               // game ms of the last draw; -1 = never drawn

    void Init() { Clear(); }
    void Clear() {
        products.clear();
        resetTs = -1;
    }
    void Copy(const DailyPackageShop& data) { products = data.products; }

    DEEPVAULT_JSON_FIELDS(products, resetTs)
};

}  // namespace UserData
