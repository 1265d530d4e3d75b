// UserData::Shop: the shop's saved state: one purchase record per product, today's daily shop and
// today's daily packages. Day boundaries are those of the game clock; the daily draws and the
// records of day-limited products are renewed lazily, at the first look after a daily reset.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/save/PartJson.h"
#include "data/save/ShopRecords.h"
#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"

namespace UserData {

class Shop : public PartJson::ObjectPart<Shop> {
public:
    static constexpr const char* kAlreadyOpened = "이미 오픈된 상품 ";

    DailyPackageShop dPackage;
    DailyShop daily;
    engine::Dictionary<std::string, BuyInfo> rec;  // product id -> purchase record

    Shop() { Init(); }

    void Init() override {
        rec.Clear();
        daily = DailyShop();
        dPackage = DailyPackageShop();
    }
    void SetStartData() override {
        daily.Clear();
        dPackage.Clear();
        rec.Clear();
    }
    void SetEmptyData() override { SetStartData(); }
    // A copy of the records and of today's products; both draws stay at never, so the copied
    // shop draws anew at its next look.
    void CopyFrom(const Shop& data) {
        rec = data.rec;
        daily = DailyShop();
        daily.Copy(data.daily);
        dPackage = DailyPackageShop();
        dPackage.Copy(data.dPackage);
    }

    // --- purchase records ---
    // The product's record; for a product whose records reset daily, a record whose last purchase
    // lies before the latest daily reset is deleted first and none is returned.
    BuyInfo* GetBuyInfo(std::string_view productId);
    // Opens the product for sale now (a new record with no purchase); a product that has a record
    // keeps it as it is, with a warning.
    void Open(const std::string& productId);
    void AddNew(const std::string& id, int32_t bc, int64_t ts, int64_t openTs);
    // One purchase now; the first purchase also opens the product.
    void Buy(const std::string& productId);
    int64_t GetBoughtTs(std::string_view productId) { return Read(productId, &BuyInfo::ts); }
    int64_t GetOpenTs(std::string_view productId) { return Read(productId, &BuyInfo::openTs); }
    int32_t GetBc(std::string_view productId) { return Read(productId, &BuyInfo::bc); }
    bool IsBought(std::string_view productId) { return GetBc(productId) > 0; }
    // Under the row's buy limit (0 = no limit); false, with the table's error, for an unknown product.
    bool IsBuyable(std::string_view productId);

    // --- offer times (whole seconds, cut toward zero) ---
    // Seconds left of an offer of expTime seconds opened at the product's openTs; -1 once over.
    int32_t GetLeftExpireTime(std::string_view productId, int32_t expTime);
    static int32_t GetLeftExpireSec(int64_t nowTs, int64_t openTs, int32_t expireTime);
    // Seconds from nowTs to targetTime; -1 once targetTime is more than 999 ms past.
    static int32_t GetLeftSec(int64_t nowTs, int64_t targetTime);
    // The game clock's now, in ms.
    static int64_t nowTs();

    // --- daily shop and daily packages ---
    // Today's six products, drawn first when never drawn or a daily reset has passed since.
    const engine::Dictionary<std::string, Reward>& GetDailyProducts();
    // Forgets the records of the current daily products, then draws anew (also the paid refresh).
    void ResetDaily();
    // The reward drawn today for a daily product; none, with an error, when it is not on offer.
    std::optional<Reward> GetDailyReward(std::string_view productId) const {
        return daily.GetReward(productId);
    }
    // Today's daily packages, drawn first when never drawn or a daily reset has passed since.
    const std::vector<std::string>& GetDailyPackageProducts();
    // Forgets the records of the current daily packages, then draws anew.
    void ResetDailyPacakge();

    DEEPVAULT_JSON_FIELDS(dPackage, daily, rec)

private:
    template <class T>
    T Read(std::string_view productId, T BuyInfo::*field) {
        const BuyInfo* info = GetBuyInfo(productId);
        return info != nullptr ? info->*field : T{};
    }
    void DeleteRecords(const std::vector<std::string>& productIds);
};

}  // namespace UserData
