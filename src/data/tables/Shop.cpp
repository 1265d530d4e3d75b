// Shop product look-ups and the price, name and picture texts of a product.
#include "data/tables/Shop.h"

#include <utility>

#include "data/save/LocalData.h"
#include "data/tables/Assets.h"
#include "data/tables/InApp.h"
#include "data/tables/TableLookup.h"
#include "data/tables/TableResources.h"
#include "engine/text/Format.h"
#include "foundation/LogEx.h"
#include "foundation/RunState.h"
#include "foundation/StringEx.h"

namespace Tables {

namespace {

// Turns a shop row into the texts and sprites a screen shows, with cash prices taken from store
// callbacks when these can supply them. SetStorePrices puts the callbacks in a slot shared by the
// whole run, and LocalizedPrice and OriginalPrice call them from there. An empty string means the
// store has no text, and GetPrice and GetPriceBefore then fall back to the row's own figures.
// Texts built before the callbacks are installed therefore show table prices.
Shop::StorePrices& StorePricesHook() {
    struct Slot {
        Shop::StorePrices value;
    };
    return RunState<Slot>().value;
}

bool ShowsFreeText(PriceKind kind) {
    return kind == PriceKind::free || kind == PriceKind::ad;
}

}  // namespace

std::string ShopData::GetName() const {
    if (param == "openCard") {
        // HasInstance is asked first, so without save data shop stays null and the name falls
        // through to the product's own text.
        const UserData::Shop* shop = LocalData::HasInstance() ? LocalData::In().shop() : nullptr;
        const Reward* drawn = shop != nullptr ? shop->daily.products.Find(id) : nullptr;
        if (drawn != nullptr) return drawn->GetName();
        // Not among today's products: the product's own name rather than an empty slot.
        LogEx::E(Log::to, "없는 상품을 구매하려함");
    }
    return StringEx::ToLang(name);
}

std::string ShopData::GetPrice() const {
    if (ShowsFreeText(priceKind)) return StringEx::ToLang("tap_shop08");
    if (priceKind == PriceKind::cash) {
        // A product without a store key, or a key with an empty store text, drops out of this
        // block to the table price below.
        if (std::optional<std::string> key = InApp::GetKey(id)) {
            std::string store = Shop::LocalizedPrice(*key);
            if (!store.empty()) return store;
        }
    }
    return engine::Format("{0:0.##}", price);
}

std::string ShopData::GetPriceBefore() const {
    if (ShowsFreeText(priceKind)) return StringEx::ToLang("tap_shop08");
    if (priceKind == PriceKind::cash) {
        if (std::optional<std::string> key = InApp::GetKey(id)) {
            std::string store = Shop::OriginalPrice(*key, discount);
            if (!store.empty()) return store;
        }
    }
    return engine::Format("{0:0.#}", priceBefore);
}

engine::SpritePtr ShopData::GetPriceIcon() const {
    // An ad product passes this test, so it gets an icon although its price text is the same as
    // that of a free one.
    if (priceKind == PriceKind::free || priceKind == PriceKind::cash) return nullptr;
    return Assets::GetSprite(engine::ToString(priceKind));
}

engine::SpritePtr ShopData::GetIconSprite() const {
    if (spriteIcon.empty()) return nullptr;
    return TableResources::Sprite(SpriteAtlasKind::store, spriteIcon);
}

engine::SpritePtr ShopData::GetFrameSprite() const {
    if (spriteFrame.empty()) return nullptr;
    return TableResources::Sprite(SpriteAtlasKind::store, spriteFrame);
}

void Shop::SetStorePrices(StorePrices prices) {
    StorePricesHook() = std::move(prices);
}

const Shop::Data* Shop::Get(std::string_view id) {
    return Lookup::ById(Db().data, id);
}

std::string Shop::LocalizedPrice(const std::string& key) {
    const StorePrices& prices = StorePricesHook();
    // Calling an empty std::function throws, so an unset callback is answered with an empty string
    // here.
    return prices.localizedPrice ? prices.localizedPrice(key) : std::string();
}

std::string Shop::OriginalPrice(const std::string& key, int32_t discount) {
    const StorePrices& prices = StorePricesHook();
    return prices.originalPrice ? prices.originalPrice(key, discount) : std::string();
}

}  // namespace Tables
