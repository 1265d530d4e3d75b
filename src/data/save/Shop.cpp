// The shop part's rules: purchase records with their daily reset, offer times, and the lazy daily
// renewal of the daily shop and the daily packages.
#include "data/save/Shop.h"

#include <algorithm>

#include "data/tables/Shop.h"
#include "foundation/LogEx.h"
#include "foundation/TimeMan.h"

namespace UserData {

namespace {

// Saturates at the int32_t limits, since a plain cast of a larger second count could change its
// sign.
int32_t ClampToInt(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// Never drawn, or drawn before the latest daily reset.
bool IsDrawDue(int64_t resetTs) {
    // The -1 test comes first, so the marker is never handed to the clock as a time.
    return resetTs == -1 || TimeMan::In().IsMidnightOver(resetTs);
}

}  // namespace

BuyInfo* Shop::GetBuyInfo(std::string_view productId) {
    BuyInfo* info = rec.Find(productId);
    if (info == nullptr) return nullptr;
    const Tables::Shop::Data* row = Tables::Shop::Get(productId);
    // Only a row with a daily reset can expire a record; an id without a row keeps its record.
    if (row != nullptr && row->resType == ResetType::day && TimeMan::In().IsMidnightOver(info->ts)) {
        rec.Remove(productId);
        return nullptr;
    }
    return info;
}

void Shop::Open(const std::string& productId) {
    // Looking through GetBuyInfo drops an expired daily record first, so yesterday's purchase does
    // not block opening.
    if (GetBuyInfo(productId) != nullptr) {
        LogEx::W(Log::to, kAlreadyOpened + productId);
        return;
    }
    AddNew(productId, 0, 0, nowTs());
}

void Shop::AddNew(const std::string& id, int32_t bc, int64_t ts, int64_t openTs) {
    rec.Set(id, BuyInfo(bc, ts, openTs));
}

void Shop::Buy(const std::string& productId) {
    // One clock reading serves both fields, so a first purchase has equal ts and openTs.
    const int64_t now = nowTs();
    BuyInfo* info = GetBuyInfo(productId);
    if (info == nullptr) {
        AddNew(productId, 1, now, now);
        return;
    }
    info->ts = now;
    // Stops at the maximum, because signed overflow is undefined and a negative count would pass
    // the limit check in IsBuyable.
    if (info->bc < INT32_MAX) ++info->bc;
}

bool Shop::IsBuyable(std::string_view productId) {
    const Tables::Shop::Data* row = Tables::Shop::Get(productId);
    if (row == nullptr) return false;
    // Zero must be handled before the comparison, as no count is below it.
    if (row->buyLimit == 0) return true;
    return GetBc(productId) < row->buyLimit;
}

int32_t Shop::GetLeftExpireTime(std::string_view productId, int32_t expTime) {
    return GetLeftExpireSec(nowTs(), GetOpenTs(productId), expTime);
}

int32_t Shop::GetLeftExpireSec(int64_t nowTs, int64_t openTs, int32_t expireTime) {
    // Opened at 1000, now 3500, expireTime 10: 2500 / 1000 gives 2, so 8 remain. The result is 0
    // during the eleventh second and -1 from 11000 ms elapsed.
    const int64_t left = int64_t{expireTime} - (nowTs - openTs) / 1000;
    return left < 0 ? -1 : ClampToInt(left);
}

int32_t Shop::GetLeftSec(int64_t nowTs, int64_t targetTime) {
    const int64_t diff = targetTime - nowTs;
    // Division cuts toward zero, so -999 to 999 ms all give 0.
    return diff < -999 ? -1 : ClampToInt(diff / 1000);
}

int64_t Shop::nowTs() {
    return TimeMan::NowJs();
}

const engine::Dictionary<std::string, Reward>& Shop::GetDailyProducts() {
    if (IsDrawDue(daily.resetTs)) ResetDaily();
    return daily.products;
}

void Shop::ResetDaily() {
    // Must precede the draw, which replaces the ids that name these records; a product drawn again
    // then starts with no purchases.
    DeleteRecords(daily.products.Keys());
    daily.Reset();
}

const std::vector<std::string>& Shop::GetDailyPackageProducts() {
    if (IsDrawDue(dPackage.resetTs)) ResetDailyPacakge();
    return dPackage.products;
}

void Shop::ResetDailyPacakge() {
    // Runs even when the draw finds no new package and keeps the offer, so the kept packages
    // become unbought again.
    DeleteRecords(dPackage.products);
    dPackage.Reset();
}

void Shop::DeleteRecords(const std::vector<std::string>& productIds) {
    for (const std::string& id : productIds)
        rec.Remove(id);
}

}  // namespace UserData
