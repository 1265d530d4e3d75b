// Logic_Purchase: the one place where the game takes payment: gold, diamonds or keys from the saved
// assets, a rewarded ad, or real money through the store. Each outcome reaches the caller's
// callback as an eResult, and the save file is written after the payment.
#pragma once

#include <cstdint>
#include <string>

#include "data/rules/eResult.h"
#include "data/tables/ShopEnums.h"
#include "foundation/Velmora/MonoSingletonWithCreateDontDestory.h"

class Logic_Purchase : public Velmora::MonoSingletonWithCreateDontDestory<Logic_Purchase> {
public:
    static constexpr const char* kAdCheckRunning =
        "an ad purchase is already waiting for the connection check: this one is refused";

    // Pays price of the price kind's asset (diamond, gold or key). Enough of it: the asset is spent
    // (reported to analytics with contents and buyTargetId, and to the condition bus), then
    // resultCallBack(Success), then the save is written. Not enough: resultCallBack(Failure) and
    // the not-enough notice; nothing is spent or saved. Any other price kind fails with an error.
    void OnAssetPurchase(const std::string& buyTargetId, const std::string& contents, PriceKind priceKind,
                         int32_t price, ResultCallback resultCallBack);
    // Shows the wait overlay while the connection is checked. Reachable: a rewarded ad, whose result
    // goes to resultCallback, after which the save is written whatever the result. Unreachable: the
    // "pop_not_connected" notice and no callback. A second call while a check is still running is
    // refused with Failure (the check would drop it and leave its overlay up for good).
    void OnAdsPurchase(ResultCallback resultCallback);
    // Buys inappKey in the store. Only a delivery of that very product counts: the Payment
    // condition once and by price rounded up, resultCallback(Success), the "Purchase_IAP" event
    // with targetId, then the save. A failed, cancelled or refused purchase, or the delivery of
    // another product, gives resultCallback(Failure) and nothing else; a second answer to the same
    // purchase is ignored.
    void OnCashPurchase(const std::string& targetId, const std::string& inappKey, float price,
                        ResultCallback resultCallback);

    // The saved asset of that name is at least price; false without an open save.
    static bool HasEnoughAsset(const std::string& assetId, int32_t price);
    // The notice "notice_no_dia", "notice_no_gold" or "notice_no_key" for diamond, gold and key;
    // nothing for the other kinds.
    static void PopNotEnoughAsset(PriceKind kind);

    // A whole price: a table price cut toward zero, a store price rounded up; both kept in range.
    static int32_t TruncatePrice(float price);
    static int32_t CeilPrice(float price);

private:
    bool adCheckRunning_ = false;
};
