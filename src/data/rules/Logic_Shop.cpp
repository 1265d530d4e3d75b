// The shop's purchase flow by price kind, crediting and showing what was bought, promotions and
// the restore of store purchases.
#include "data/rules/Logic_Shop.h"

#include "data/rules/Logic_Purchase.h"
#include "data/rules/Logic_Reward.h"
#include "data/rules/LogData.h"
#include "data/rules/UnlockMan.h"
#include "data/save/UserDataMan.h"
#include "data/tables/Constant.h"
#include "data/tables/InApp.h"
#include "data/tables/Shop.h"
#include "engine/base/Log.h"
#include "foundation/LogEx.h"

namespace {

UserData::Shop* ShopPart() {
    // Callers take null to mean that no save is open and give up; the error is logged here so that
    // they need not log it themselves.
    UserData::Shop* shop = UserDataMan::data().shop();
    if (shop == nullptr) LogEx::E(Log::UD, "the shop has no saved state: no save is open");
    return shop;
}

bool IsOpen(const Tables::Shop::Data& row) {
    // A row without an unlock id has no condition. A row with one stays closed while there is no
    // UnlockMan to ask.
    if (row.unlockId.empty()) return true;
    const UnlockMan* unlocks = UnlockMan::In();
    return unlocks != nullptr && unlocks->IsUnlock(row.unlockId);
}

void Report(const ResultCallback& callback, eResult result) {
    if (callback) callback(result);
}

}  // namespace

// Settles the row, the saved state and the reward first and only then picks a payment by price
// kind, so a failure in those checks costs the player nothing. The paid kinds share one callback
// that delivers the product and passes the outcome on; the free kind delivers directly.
void Logic_Shop::Purchase(const std::string& productId, const std::string& contents,
                          ResultCallback resultCallback) {
    const Tables::Shop::Data* row = Tables::Shop::Get(productId);
    // The saved shop state is required before payment because Deliver records the purchase in it
    // and gives up without it.
    if (row == nullptr || ShopPart() == nullptr) {
        Report(resultCallback, eResult::Failure);
        return;
    }
    // Fixed before any payment: the player pays for what the popup showed, or not at all.
    const std::optional<Reward> reward = RewardOf(*row);
    if (!reward) {
        Report(resultCallback, eResult::Failure);
        return;
    }
    const std::string id = row->id;
    // The callback of a payment: the product is delivered on Success (an ad purchase also sends
    // its analytics event), then the caller hears.
    auto delivering = [this, &id, &reward, &resultCallback](std::optional<std::string> adContents) {
        // The outer lambda borrows locals and is called only inside this method. The inner one
        // copies the id, the reward and the callback, because an ad or store answer may come after
        // Purchase has returned.
        return ResultCallback(*this, [this, id, given = *reward, resultCallback,
                                      adContents = std::move(adContents)](eResult result) {
            if (result == eResult::Success) {
                // Delivery comes before the caller's callback, so a screen that refreshes there
                // already sees the record and the credited reward.
                Deliver(id, given);
                if (adContents) LogDataEx::Send(LogEvent::AD_Watch_RV, *adContents);
            }
            Report(resultCallback, result);
        });
    };

    Logic_Purchase& purchase = *Logic_Purchase::In();
    switch (row->priceKind) {
        case PriceKind::free:
            // Without a reward nothing wrote the record yet.
            if (!Deliver(id, *reward)) UserDataMan::data().SaveAll();
            Report(resultCallback, eResult::Success);
            return;
        case PriceKind::cash: {
            // The store key is looked up before the store is involved: a product without one fails
            // with no payment started.
            const std::optional<std::string> key = Tables::InApp::GetKey(id);
            if (!key) {
                Report(resultCallback, eResult::Failure);
                return;
            }
            purchase.OnCashPurchase(id, *key, row->price, delivering(std::nullopt));
            return;
        }
        case PriceKind::ad:
            // Passing contents here is what makes the shared callback send the ad event; the other
            // kinds pass nullopt and send none.
            purchase.OnAdsPurchase(delivering(contents));
            return;
        case PriceKind::diamond:
        case PriceKind::gold:
        case PriceKind::key:
            // Assets are whole numbers, so a table price of 100.9 costs 100.
            purchase.OnAssetPurchase(id, contents, row->priceKind, Logic_Purchase::TruncatePrice(row->price),
                                     delivering(std::nullopt));
            return;
    }
    // Each case above returns, so only a value outside the listed kinds gets here.
    LogEx::E(Log::to, "product {0} has no price kind the shop sells with", id);
    Report(resultCallback, eResult::Failure);
}

bool Logic_Shop::Success(const std::string& productId) {
    const Tables::Shop::Data* row = Tables::Shop::Get(productId);
    if (row == nullptr) return false;
    const std::optional<Reward> reward = RewardOf(*row);
    if (!reward) return false;
    // The returned box is ignored on purpose: a product without a reward, such as the ad removal,
    // gives null and still counts as delivered.
    Deliver(productId, *reward);
    return true;
}

std::shared_ptr<RewardBox> Logic_Shop::GetReward(const std::string& productId) {
    const Tables::Shop::Data* row = Tables::Shop::Get(productId);
    if (row == nullptr) return nullptr;
    const std::optional<Reward> reward = RewardOf(*row);
    if (!reward) return nullptr;
    // Unlike Success, this does not go through Deliver, so no purchase record is written.
    return Credit(*row, *reward, true);
}

std::optional<Reward> Logic_Shop::RewardOf(const Tables::Shop::Data& row) {
    // Only daily products depend on the saved draw. For the others the table row is enough, so
    // this works for them without an open save.
    if (row.kind != ShopKind::daily) return Reward(row.rewardKind, row.reward, row.quantity);
    UserData::Shop* shop = ShopPart();
    if (shop == nullptr) return std::nullopt;
    return shop->GetDailyReward(row.id);
}

std::shared_ptr<RewardBox> Logic_Shop::Deliver(const std::string& productId, const Reward& reward) {
    const Tables::Shop::Data* row = Tables::Shop::Get(productId);
    UserData::Shop* shop = ShopPart();
    if (row == nullptr || shop == nullptr) return nullptr;
    // Recorded before the reward writes the save, so a crash cannot leave the product credited
    // but claimable again.
    if (row->kind != ShopKind::daily || shop->daily.products.Contains(productId)) {
        // The record is made only for a product that still belongs to today's draw or is not a
        // daily one; the reward below is credited either way.
        shop->Buy(productId);
    } else {
        LogEx::W(Log::UD,
                 "daily product {0} left today's draw while it was bought: credited without a record",
                 productId);
    }
    return Credit(*row, reward, true);
}

std::shared_ptr<RewardBox> Logic_Shop::Credit(const Tables::Shop::Data& row, const Reward& reward,
                                              bool show) {
    // Null tells the caller that no reward was there to write the save. Purchase, for free
    // products, and OnRestoreProduct then save themselves, so a change to this result affects
    // both.
    if (row.rewardKind == Reward::Kind::None) return nullptr;
    std::shared_ptr<RewardBox> box = reward.ToUserData();
    // The box is credited by this point; show decides only whether a screen opens, which lets a
    // restore credit silently.
    if (box == nullptr || !show) return box;
    Logic_Reward& display = *Logic_Reward::In();
    switch (row.openKind) {
        case BoxOpenKind::CardPack:
            // For a card pack the reward's id is also the item box id that the opening screen
            // needs.
            display.OpenCardBox(reward.id, box, false);
            break;
        case BoxOpenKind::Various:
        case BoxOpenKind::Various2x:
            display.BoxOpen(ShopKindToContents(row.kind), row.openKind, box, true);
            break;
    }
    return box;
}

Contents Logic_Shop::ShopKindToContents(ShopKind kind) {
    switch (kind) {
        case ShopKind::package:
            return Contents::Shop_Package;
        case ShopKind::limitPackage:
            return Contents::Shop_Package_Limit;
        case ShopKind::dailyPackage:
            return Contents::Shop_Package_Daily;
        case ShopKind::cardBox:
            return Contents::Shop_CardBox;
        case ShopKind::daily:
            return Contents::Shop_Daily;
        case ShopKind::diamond:
            return Contents::Shop_Diamond;
        case ShopKind::gold:
            return Contents::Shop_Gold;
        case ShopKind::dailyFreePack:
            return Contents::Shop_Package_DailyFree;
        case ShopKind::adRemovePack:
            return Contents::Shop_Package_AdRemove;
        // These two kinds have no Contents value of their own here; they are logged as errors and
        // fall back to the general Shop.
        case ShopKind::cardBoxFree:
        case ShopKind::pass:
            break;
    }
    LogEx::E(Log::to, kWrongKind, engine::ToString(kind));
    return Contents::Shop;
}

std::optional<std::vector<std::string>> Logic_Shop::GetPromotionProducts() {
    UserData::Shop* shop = ShopPart();
    if (shop == nullptr) return std::nullopt;
    std::vector<std::string> promotions;
    for (const auto& [id, row] : Tables::Shop::Db().data) {
        // Cheap table and unlock tests come first, so the saved offer times and purchase counts
        // are read only for open limited packages.
        if (row.kind != ShopKind::limitPackage || !IsOpen(row)) continue;
        // A package never opened has openTs 0, so its offer counts as over.
        if (row.expType == ExpireType::openTs && shop->GetLeftExpireTime(row.id, row.expireTime) <= 0)
            continue;
        if (shop->GetBc(row.id) != 0) continue;
        promotions.push_back(row.id);
    }
    // An empty list is turned into nullopt because HasPromotion tests only whether a value is
    // present.
    if (promotions.empty()) return std::nullopt;
    return promotions;
}

bool Logic_Shop::HasFreePackage() {
    UserData::Shop* shop = ShopPart();
    // Without an open save the answer is no, and the shop state is not touched.
    return shop != nullptr && shop->IsBuyable(Constant::Product::DailyFreePack);
}

std::optional<std::string> Logic_Shop::GetPromotionTarget(const std::vector<std::string>& promotions) {
    UserData::PlayInfo* playInfo = UserDataMan::data().playInfo();
    if (playInfo == nullptr) {
        LogEx::E(Log::UD, "no promotion shown: no save is open");
        return std::nullopt;
    }
    std::vector<std::string> unseen;
    for (const std::string& id : promotions) {
        // The record is only read here, so asking again gives the same target until something
        // marks a promotion as shown.
        if (playInfo->midnightRec.Get(id) <= 0) unseen.push_back(id);
    }
    if (unseen.empty()) return std::nullopt;
    if (unseen.size() == 1) return unseen.front();
    // At least two ids are left at this point, so the result cannot be the empty string that
    // stands for an empty list.
    return GetPromotionLeftTimeShortest(unseen);
}

std::string Logic_Shop::GetPromotionLeftTimeShortest(const std::vector<std::string>& ids) {
    if (ids.empty()) return std::string();
    UserData::Shop* shop = ShopPart();
    // Without saved state no remaining time can be worked out, so the first id stands in for the
    // answer.
    if (shop == nullptr) return ids.front();
    std::string shortest;
    int32_t shortestLeft = 0;
    for (const std::string& id : ids) {
        const Tables::Shop::Data* row = Tables::Shop::Get(id);
        // An id without a table row is measured with an expire time of 0 instead of being skipped.
        const int32_t left = shop->GetLeftExpireTime(id, row != nullptr ? row->expireTime : 0);
        // An empty shortest means nothing has been chosen yet, so the first id is taken whatever
        // its time. After that only a strictly smaller time wins: with 300, 120 and 120 seconds
        // left, the second id is returned.
        if (shortest.empty() || left < shortestLeft) {
            shortest = id;
            shortestLeft = left;
        }
    }
    return shortest;
}

// Walks from the store key to the product id and then to the shop row, and stops at the first step
// that finds nothing. Each step is logged, so the log shows how far a restore got.
void Logic_Shop::OnRestoreProduct(const std::string& storeId) {
    engine::Log::Info(kRestoreStoreId + storeId);
    const Tables::InApp::Data* inApp = Tables::InApp::Get(storeId);
    if (inApp == nullptr) return;
    const std::string& productId = inApp->shopProductId;
    engine::Log::Info(kRestoreProductId + productId);
    const Tables::Shop::Data* row = Tables::Shop::Get(productId);
    if (row == nullptr) return;
    if (inApp->productType == platform::ProductType::Consumable) {
        // A consumable reported again is the same transaction: it was credited when it was bought.
        engine::Log::Warning("[구매복원] a consumable is not restored: " + productId);
        return;
    }
    UserData::Shop* shop = ShopPart();
    if (shop == nullptr) return;
    // A store may report the same owned product many times; the record made by the first restore
    // stops the later ones from crediting it again.
    if (shop->IsBought(productId)) {
        engine::Log::Info(kRestoreAlreadyBought);
        return;
    }
    engine::Log::Info(kRestoreStart + productId);
    // Recorded before the reward is credited, as in Deliver, so that the save written by the
    // reward already contains the purchase.
    shop->Buy(productId);
    // Without a reward (the ad removal) nothing else writes the record.
    if (Credit(*row, Reward(row->rewardKind, row->reward, row->quantity), false) == nullptr)
        UserDataMan::data().SaveAll();
}
