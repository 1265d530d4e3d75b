// Tables::InApp: the store products behind the cash products, keyed by the key registered with the
// store back end, in table order.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/tables/DataBase.h"
#include "data/tables/TableBase.h"
#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"
#include "platform/store/StoreTypes.h"

namespace Tables {

struct InAppData {
    std::string id;             // the store key
    std::string shopProductId;  // the Tables::Shop product it sells
    platform::ProductType productType = platform::ProductType::Consumable;
    std::string ios_id;     // product id in the Apple store
    std::string google_id;  // product id in the Google store

    DEEPVAULT_JSON_FIELDS(id, shopProductId, productType, ios_id, google_id)
};

struct InAppDataSet : DataBase {
    engine::Dictionary<std::string, InAppData> data;
    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

class InApp : public TableBase<InApp, InAppDataSet> {
public:
    static constexpr TableKind kKind = TableKind::InApp;
    using Data = InAppData;

    // The row; null after "Wrong Id <id>".
    static const Data* Get(std::string_view id);
    // The key of the first row, in table order, that sells the shop product; none after the
    // error "Wrong Prodcut <productId>".
    static std::optional<std::string> GetKey(std::string_view productId);
};

}  // namespace Tables
