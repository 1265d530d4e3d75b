// Reading and checking the local price list.
#include "platform/store/PriceList.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/io/JsonReader.h"
#include "engine/io/TextFile.h"

namespace platform {
namespace {

// Turns price-list text into entries with unique ids and upper-case currency codes, and quotes
// prices from them. Load reads the file and hands its text to Parse, which reads it into this
// struct, checks the prices product by product and passes the good ones to Add. Quote works on a
// single entry and needs no list.
struct PriceListFile {
    std::vector<PriceEntry> products;
    DEEPVAULT_JSON_FIELDS(products)
};

bool IsCurrencyCode(std::string_view code) {
    if (code.size() != 3) return false;
    for (char c : code) {
        if (c < 'A' || c > 'Z') return false;
    }
    return true;
}

// Changes ASCII letters only, so the result does not depend on the locale.
std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

}  // namespace

std::optional<PriceList> PriceList::Parse(std::string_view text, std::string* error) {
    std::optional<PriceListFile> file = engine::ReadJsonText<PriceListFile>(text, error);
    if (!file) return std::nullopt;
    PriceList list;
    for (PriceEntry& entry : file->products) {
        engine::Dictionary<std::string, double> prices;
        bool bad = false;
        for (const auto& [code, amount] : entry.prices) {
            std::string upper = Upper(code);
            // Codes are compared after upper-casing, so "usd" next to "USD" counts as a repeat.
            // One bad price drops the whole product, not just that price.
            if (!IsCurrencyCode(upper) || !std::isfinite(amount) || amount < 0 || prices.Contains(upper)) {
                bad = true;
                break;
            }
            prices.Add(upper, amount);
        }
        if (bad) {
            engine::Log::Warning("price list: product " + entry.id + " has a bad price and is left out");
            continue;
        }
        entry.prices = std::move(prices);
        // Copied because `entry` is moved into Add even when Add refuses it, and the warning still
        // needs the id.
        std::string id = entry.id;
        if (!list.Add(std::move(entry)))
            engine::Log::Warning("price list: product \"" + id + "\" has no id or is listed twice; left out");
    }
    return list;
}

PriceList PriceList::Load(const std::filesystem::path& file) {
    auto text = engine::TextFile::Read(file);
    if (!text) {
        engine::Log::Error("price list: " + text.Error());
        return {};
    }
    std::string error;
    std::optional<PriceList> list = Parse(*text, &error);
    if (!list) {
        engine::Log::Error("price list " + file.string() + " cannot be read: " + error);
        return {};
    }
    return std::move(*list);
}

bool PriceList::Add(PriceEntry entry) {
    if (entry.id.empty() || Find(entry.id)) return false;
    entries_.push_back(std::move(entry));
    return true;
}

// The pointer goes into the vector, so a later Add may invalidate it.
const PriceEntry* PriceList::Find(const std::string& id) const {
    for (const PriceEntry& entry : entries_) {
        if (entry.id == id) return &entry;
    }
    return nullptr;
}

// The lookup needs upper-case keys, which Parse ensures and Add leaves to its caller. With USD
// 0.99 first and KRW 1200 second, "krw" gives 1200 KRW and "EUR" gives 0.99 USD.
std::optional<PriceQuote> PriceList::Quote(const PriceEntry& entry, std::string_view currency) {
    if (entry.prices.Empty()) return std::nullopt;
    if (const double* amount = entry.prices.Find(Upper(currency)))
        return PriceQuote{*amount, Upper(currency)};
    const auto& first = entry.prices.First();
    return PriceQuote{first.second, first.first};
}

}  // namespace platform
