// Tables::Shop: every shop product, keyed by product id, with the rows of each ShopKind grouped in
// the text; the price, name and picture texts the shop screens show.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/save/Reward.h"
#include "data/tables/DataBase.h"
#include "data/tables/ShopEnums.h"
#include "data/tables/TableBase.h"
#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"
#include "engine/render/Sprite.h"

namespace Tables {

struct ShopData {
    std::string id;
    std::string name;  // text id of the product name
    ShopKind kind = ShopKind::package;
    int32_t categoryIdx = 0;  // display category; a diamond product at 5 or more is highlighted
    int32_t slotNo = 0;       // daily slot 1 to 6, package step, or free card-box slot
    int32_t ratio = 0;        // weight of a daily product within its slot
    bool isExcept = false;    // read by no code
    std::string spriteIcon;   // store atlas; empty: none
    std::string spriteFrame;  // store atlas; empty: none
    std::string prefabName;   // template that shows a package
    PriceKind priceKind = PriceKind::free;
    float priceBefore = 0;  // price before the discount
    int32_t discount = 0;   // percent; above 0 the product is on sale
    float price = 0;        // currency amount, or the cash amount of a cash product
    int32_t value = 0;      // value tag: 0 none, 2 to 4 the tags x2 to x4
    Reward::Kind rewardKind = Reward::Kind::None;
    std::string reward;  // id of what it gives
    int32_t quantity = 0;
    BoxOpenKind openKind = BoxOpenKind::CardPack;
    std::string param;     // "openCard": a daily card-grade box shown as the card it opens into
    int32_t buyLimit = 0;  // purchases allowed; 0 = no limit
    ResetType resType = ResetType::None;
    int32_t resetTime = 0;  // read by no code
    ExpireType expType = ExpireType::None;
    int32_t expireTime = 0;  // seconds an openTs product stays on offer
    std::string unlockId;    // Tables::Unlock id the product waits for; empty: always available

    bool IsSale() const { return discount > 0; }
    // For "openCard" the name of the reward today's daily shop holds for this product; otherwise
    // the text of name.
    std::string GetName() const;
    // "tap_shop08" for free and ad products; for cash products the store's price text of the
    // product's store key when the store has one; otherwise price as "{0:0.##}".
    std::string GetPrice() const;
    // The same with the store's pre-discount price, and priceBefore as "{0:0.#}".
    std::string GetPriceBefore() const;
    // The Tables::Assets icon of the price's currency; none for free and cash.
    engine::SpritePtr GetPriceIcon() const;
    engine::SpritePtr GetIconSprite() const;
    engine::SpritePtr GetFrameSprite() const;

    DEEPVAULT_JSON_FIELDS(id, name, kind, categoryIdx, slotNo, ratio, isExcept, spriteIcon, spriteFrame,
                          prefabName, priceKind, priceBefore, discount, price, value, rewardKind, reward,
                          quantity, openKind, param, buyLimit, resType, resetTime, expType, expireTime,
                          unlockId)
};

struct ShopDataSet : DataBase {
    engine::Dictionary<std::string, ShopData> data;
    engine::Dictionary<ShopKind, std::vector<ShopData>> datas;  // keyed by ShopKind names in the text

    void Init(int32_t dataCount) override {
        Reset(data, dataCount);
        datas.Clear();
    }
    DEEPVAULT_JSON_FIELDS(version, data, datas)
};

class Shop : public TableBase<Shop, ShopDataSet> {
public:
    static constexpr TableKind kKind = TableKind::Shop;
    using Data = ShopData;

    // The store's price texts for a store key, empty when the store has none (before it is up,
    // or for an unknown key). The store service installs its own; until then every text is empty
    // and the table's prices are shown.
    struct StorePrices {
        std::function<std::string(const std::string& key)> localizedPrice;
        std::function<std::string(const std::string& key, int32_t discount)> originalPrice;
    };
    static void SetStorePrices(StorePrices prices);

    // The row; null after "Wrong Id <id>".
    static const Data* Get(std::string_view id);
    // The rows of a kind; null when the text has none.
    static const std::vector<Data>* GetDatas(ShopKind kind) { return Db().datas.Find(kind); }

    static std::string LocalizedPrice(const std::string& key);
    static std::string OriginalPrice(const std::string& key, int32_t discount);
};

}  // namespace Tables
