// UserData::Shop: the shop's saved state: one purchase record per product, today's daily shop and
// today's daily packages.
#pragma once

#include <string>

#include "data/save/PartJson.h"
#include "data/save/ShopRecords.h"
#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"

namespace UserData {

class Shop : public PartJson::ObjectPart<Shop> {
public:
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

    DEEPVAULT_JSON_FIELDS(dPackage, daily, rec)
};

}  // namespace UserData
