// The records of the shop part: a product's purchase record, today's daily shop and today's
// daily packages, with the daily draws of both.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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

    BuyInfo() = default;
    BuyInfo(int32_t bc, int64_t ts, int64_t openTs) : openTs(openTs), ts(ts), bc(bc) {}

    DEEPVAULT_JSON_FIELDS(openTs, ts, bc)
};

// The six products drawn for today, one per slot.
class DailyShop {
public:
    static constexpr int32_t kSlotCount = 6;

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

    // Draws today's products: for each slot 1 to 6 one daily row of that slot by its ratio; an
    // "openCard" product is opened into its card now, so the slot shows the card it gives. A slot
    // without a row to draw is logged and left empty. resetTs becomes now.
    void Reset();
    // The drawn reward of a product; none, with an error, when it is not among today's products.
    std::optional<Reward> GetReward(std::string_view productId) const;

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

    // Offers up to the rules' daily package count of distinct packages, each drawn uniformly among
    // the open daily packages not offered in the previous draw. With none left to draw, the offer
    // stays; when it holds packages, resetTs still becomes now so that the next look today does not
    // clear their purchase records again (an empty offer keeps resetTs and tries again at the next
    // look, so a package opened later today is offered at once).
    void Reset();

    DEEPVAULT_JSON_FIELDS(products, resetTs)
};

}  // namespace UserData
