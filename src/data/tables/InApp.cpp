// Store product look-ups.
#include "data/tables/InApp.h"

#include "data/tables/TableLookup.h"
#include "foundation/LogEx.h"

namespace Tables {

const InApp::Data* InApp::Get(std::string_view id) {
    return Lookup::ById(Db().data, id);
}

std::optional<std::string> InApp::GetKey(std::string_view productId) {
    // Rows are keyed by store key, so a search by shop product walks them one by one; an unmatched
    // product costs a full scan before the error.
    for (const auto& [key, row] : Db().data) {
        if (row.shopProductId == productId) return key;
    }
    LogEx::E(Log::to, "Wrong Prodcut " + std::string(productId));
    return std::nullopt;
}

}  // namespace Tables
