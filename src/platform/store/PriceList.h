// PriceList: the local store's prices, read from a JSON file the deployment provides:
//   {"products": [{"id": "...", "prices": {"USD": 0.99, "KRW": 1200}, "available": true,
//                  "title": "...", "description": "..."}]}
// A product is priced in its region's currency when the entry has that currency, else in the
// entry's first currency.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"

namespace platform {

struct PriceEntry {
    std::string id;
    engine::Dictionary<std::string, double> prices;  // ISO currency code -> amount
    bool available = true;
    std::string title;
    std::string description;
    DEEPVAULT_JSON_FIELDS(id, prices, available, title, description)
};

struct PriceQuote {
    double amount = 0;
    std::string currency;  // ISO code, upper case
};

class PriceList {
public:
    // Parses a price list; entries with no id, a repeated id, a currency that is not three letters
    // or an amount that is negative or not finite are left out with a warning. nullopt (with
    // `error`) when the text is no price list at all.
    static std::optional<PriceList> Parse(std::string_view text, std::string* error = nullptr);
    // The list in a file; a missing or broken file is logged and gives an empty list.
    static PriceList Load(const std::filesystem::path& file);

    // False when the entry has no id or its id is already listed.
    bool Add(PriceEntry entry);
    const PriceEntry* Find(const std::string& id) const;
    size_t Count() const { return entries_.size(); }

    // The entry's price in `currency` when it has one, else its first price; nullopt when it has none.
    static std::optional<PriceQuote> Quote(const PriceEntry& entry, std::string_view currency);

private:
    std::vector<PriceEntry> entries_;
};

}  // namespace platform
