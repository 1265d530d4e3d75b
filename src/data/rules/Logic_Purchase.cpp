// Payments in assets, by rewarded ad and through the store, with their notices, condition reports,
// analytics and saves.
#include "data/rules/Logic_Purchase.h"

#include <cmath>
#include <memory>
#include <optional>

#include "data/rules/AdsManager.h"
#include "data/rules/CondiMan.h"
#include "data/rules/IAPManager.h"
#include "data/rules/InternetChecker.h"
#include "data/rules/LogData.h"
#include "data/rules/RulesPresenter.h"
#include "data/save/UserDataMan.h"
#include "foundation/LogEx.h"
#include "foundation/Port.h"
#include "foundation/StringEx.h"

namespace {

// The asset a price kind is paid with: the kinds whose member name is an asset name.
std::optional<std::string> AssetOf(PriceKind kind) {
    switch (kind) {
        case PriceKind::diamond:
        case PriceKind::gold:
        case PriceKind::key:
            // The enum member's name doubles as the key of the saved asset, so renaming a member
            // would change which asset is checked and spent.
            return std::string(engine::ToString(kind));
        case PriceKind::free:
        case PriceKind::cash:
        case PriceKind::ad:
            break;
    }
    return std::nullopt;
}

void Report(const ResultCallback& callback, eResult result) {
    if (callback) callback(result);
}

void ShowNotice(const char* textId) {
    Port<RulesPresenter>::In().ShowNotice({StringEx::ToLang(textId)});
}

int32_t ToInt(float value) {
    // NaN compares false with both bounds below and would reach the cast, where its conversion is
    // undefined, so it is settled first.
    if (std::isnan(value)) return 0;
    if (value <= static_cast<float>(INT32_MIN)) return INT32_MIN;
    // INT32_MAX has no exact float and rounds up to 2147483648. Comparing with >= therefore stops
    // the first value that no longer fits, while the next smaller float, 2147483520, still
    // converts exactly.
    if (value >= static_cast<float>(INT32_MAX)) return INT32_MAX;
    return static_cast<int32_t>(value);
}

}  // namespace

// Each path through this method calls the callback once before returning, so a caller may rely on
// having its answer when the call ends.
void Logic_Purchase::OnAssetPurchase(const std::string& buyTargetId, const std::string& contents,
                                     PriceKind priceKind, int32_t price, ResultCallback resultCallBack) {
    const std::optional<std::string> asset = AssetOf(priceKind);
    if (!asset) {
        LogEx::E(Log::to, "{0} is not paid with an asset: the purchase of {1} fails",
                 engine::ToString(priceKind), buyTargetId);
        Report(resultCallBack, eResult::Failure);
        return;
    }
    // The balance is tested before anything is spent. On a shortfall the caller hears first and
    // the notice opens after that, so the notice comes on top of whatever the callback does.
    if (!HasEnoughAsset(*asset, price)) {
        Report(resultCallBack, eResult::Failure);
        PopNotEnoughAsset(priceKind);
        return;
    }
    // The order matters: the price is taken first so the callback sees the reduced balance, and
    // the save comes last so that it holds both the payment and what the callback credited.
    UserDataMan::SubAsset(*asset, price, contents, buyTargetId);
    Report(resultCallBack, eResult::Success);
    UserDataMan::data().SaveAll();
}

void Logic_Purchase::OnAdsPurchase(ResultCallback resultCallback) {
    if (adCheckRunning_) {
        LogEx::W(Log::to, kAdCheckRunning);
        Report(resultCallback, eResult::Failure);
        return;
    }
    // Raised before the check starts, so it already holds if the answer arrives during the call
    // itself.
    adCheckRunning_ = true;
    Port<RulesPresenter>::In().ShowLoading(0.0f);
    // The lambda keeps its own copy of resultCallback, because the answer may come after this
    // method has returned.
    InternetChecker::In().Check(InternetChecker::ResultCall(*this, [this, resultCallback](bool reachable) {
        // Lowered on both outcomes and before the ad starts: the flag covers the connection check
        // only, not the ad that follows it.
        adCheckRunning_ = false;
        Port<RulesPresenter>::In().HideLoading();
        if (!reachable) {
            ShowNotice("pop_not_connected");
            return;
        }
        // The caller's callback runs before the save, so a product delivered in it is part of what
        // gets written.
        AdsManager::In().ShowRewardVideoAds(ResultCallback(*this, [resultCallback](eResult result) {
            Report(resultCallback, result);
            UserDataMan::data().SaveAll();
        }));
    }));
}

void Logic_Purchase::OnCashPurchase(const std::string& targetId, const std::string& inappKey, float price,
                                    ResultCallback resultCallback) {
    // The flag lives on the heap so that it outlasts this call and is shared by all copies of the
    // callback; a bool captured by value would be separate in each copy.
    auto answered = std::make_shared<bool>(false);
    IAPManager::In().OnProductPurchase(
        inappKey, IAPManager::PurchaseCall(*this, [answered, targetId, inappKey, price,
                                                   resultCallback](const IAPManager::PurchaseAnswer& answer) {
            // A failure uses up the single answer too: a Success arriving after a reported Failure
            // is dropped here and credits nothing.
            if (*answered) {
                LogEx::W(Log::to, "a second store answer to the purchase of {0} is ignored", inappKey);
                return;
            }
            *answered = true;
            if (answer.result != eResult::Success) {
                Report(resultCallback, eResult::Failure);
                return;
            }
            // A successful answer is still matched by key, since the caller's callback would
            // deliver the product it asked for and not the one the store names.
            if (answer.inappKey != inappKey) {
                LogEx::E(Log::to, "the store delivered {0} to a purchase of {1}: nothing is credited here",
                         answer.inappKey, inappKey);
                Report(resultCallback, eResult::Failure);
                return;
            }
            // Condition reports are optional: without a CondiMan they are skipped and the purchase
            // still succeeds.
            if (CondiMan* condiMan = CondiMan::In()) {
                condiMan->BroadCast(ConditionKind::Payment, ConditionKindPayment::purchase, std::nullopt, 1);
                // The amount is a whole number rounded up, so a price of 4.99 adds 5 to the
                // condition.
                condiMan->BroadCast(ConditionKind::Payment, ConditionKindPayment::price, std::nullopt,
                                    CeilPrice(price));
            }
            // The callback delivers the product, so it runs before the save at the end, which then
            // holds the delivery as well.
            Report(resultCallback, eResult::Success);
            LogDataEx::Send(LogEvent::Purchase_IAP, targetId);
            UserDataMan::data().SaveAll();
        }));
}

bool Logic_Purchase::HasEnoughAsset(const std::string& assetId, int32_t price) {
    const UserData::Asset* asset = UserDataMan::data().asset();
    if (asset == nullptr) {
        LogEx::E(Log::UD, "no {0} to pay with: no save is open", assetId);
        return false;
    }
    return asset->CheckEnough(assetId, price);
}

void Logic_Purchase::PopNotEnoughAsset(PriceKind kind) {
    // There is no default branch, so a compiler that warns about unhandled enum values can point
    // here when a price kind is added.
    switch (kind) {
        case PriceKind::diamond:
            ShowNotice("notice_no_dia");
            return;
        case PriceKind::gold:
            ShowNotice("notice_no_gold");
            return;
        case PriceKind::key:
            ShowNotice("notice_no_key");
            return;
        case PriceKind::free:
        case PriceKind::cash:
        case PriceKind::ad:
            return;
    }
}

// Cuts toward zero: 2.9 gives 2 and -2.9 gives -2. ToInt then limits the range, so 3e9 gives
// INT32_MAX and NaN gives 0.
int32_t Logic_Purchase::TruncatePrice(float price) {
    return ToInt(std::trunc(price));
}

// Fractions go up and whole prices stay: 4.01 gives 5 and 5.0 gives 5, with the same limits as
// TruncatePrice.
int32_t Logic_Purchase::CeilPrice(float price) {
    return ToInt(std::ceil(price));
}
