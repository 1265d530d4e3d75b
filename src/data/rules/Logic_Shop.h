// Logic_Shop: the shop's rules. It runs a purchase by the product's price kind, credits and shows
// what was bought, picks the promotion packages to offer, and restores store purchases.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/rules/Contents.h"
#include "data/rules/RewardBox.h"
#include "data/rules/eResult.h"
#include "data/save/Reward.h"
#include "data/tables/ShopEnums.h"
#include "foundation/Velmora/MonoSingletonWithCreateDontDestory.h"

namespace Tables {
struct ShopData;
}

class Logic_Shop : public Velmora::MonoSingletonWithCreateDontDestory<Logic_Shop> {
public:
    static constexpr const char* kWrongKind = "없는 Kind {0}";
    static constexpr const char* kRestoreStoreId = "[구매복원] 스토어 ID : ";
    static constexpr const char* kRestoreProductId = "[구매복원] 패키지 상점 ID : ";
    static constexpr const char* kRestoreAlreadyBought = "[구매복원] 불가능 이미 구매한걸로 처리되어있음";
    static constexpr const char* kRestoreStart = "[구매복원] 시작 : ";

    // Sells the product by its price kind: free at once; cash through the store; ad through a
    // rewarded ad (then the "AD_Watch_RV" event with contents); diamond, gold and key through the
    // assets at the price cut to a whole number. On Success the product is recorded and credited,
    // then resultCallback gets the outcome. What a daily product gives is taken before paying: one
    // that is no longer among today's products fails at once and takes no price, and one redrawn
    // while its ad or store purchase runs still gives what the player paid for. An unknown product
    // or price kind fails.
    void Purchase(const std::string& productId, const std::string& contents, ResultCallback resultCallback);
    // The product paid for: its purchase record, then its reward credited and shown, so that the
    // save the reward writes holds both. False, with nothing recorded, for a daily product that is
    // not on offer today.
    bool Success(const std::string& productId);
    // Credits (and saves) and shows the product's reward; null when it gives nothing.
    std::shared_ptr<RewardBox> GetReward(const std::string& productId);
    static Contents ShopKindToContents(ShopKind kind);

    // The limited packages on offer, in table order: open, still within their offer time, never
    // bought. None when there is none.
    std::optional<std::vector<std::string>> GetPromotionProducts();
    bool HasPromotion() { return GetPromotionProducts().has_value(); }
    bool HasFreePackage();
    bool HasPromotionProduct() { return HasPromotion() || HasFreePackage(); }
    // The promotion to show by itself today: among those not yet shown today, the only one, or the
    // one whose offer ends first. None when every one was shown today.
    std::optional<std::string> GetPromotionTarget(const std::vector<std::string>& promotions);
    // The id whose offer has the fewest seconds left (the first of equals); "" for an empty list.
    std::string GetPromotionLeftTimeShortest(const std::vector<std::string>& ids);

    // A store product the store reports as owned (storeId is its store key): a non-consumable not
    // yet bought is recorded and credited (and saved), without showing anything. A consumable is
    // never restored: its transaction was credited when it was bought.
    void OnRestoreProduct(const std::string& storeId);

private:
    // The reward a product gives now: today's draw for a daily product (none, with an error, when
    // it is not on offer), else the row's own.
    static std::optional<Reward> RewardOf(const Tables::ShopData& row);
    // Records the purchase, then credits reward and shows it. A daily product that left today's
    // draw is credited without a record (it would mark the product bought on a later day).
    std::shared_ptr<RewardBox> Deliver(const std::string& productId, const Reward& reward);
    std::shared_ptr<RewardBox> Credit(const Tables::ShopData& row, const Reward& reward, bool show);
};
