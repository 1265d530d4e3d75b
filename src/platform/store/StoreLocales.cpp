// The store's region table.
#include "platform/store/StoreLocales.h"

#include <array>

#include "engine/text/Currency.h"
#include "engine/text/NumberFormat.h"

namespace platform {
namespace {

// Ties each region to one locale and one currency, and turns amounts into price text. Both lookups
// scan this fixed table from the top, ignore case and return null when nothing matches. The
// pointers they return lead into the table itself, so they stay valid for the whole run. Row order
// matters where regions share a currency.
constexpr std::array kLocales{
    StoreLocale{"US", "en-US", "USD"}, StoreLocale{"KR", "ko-KR", "KRW"}, StoreLocale{"JP", "ja-JP", "JPY"},
    StoreLocale{"CN", "zh-CN", "CNY"}, StoreLocale{"TW", "zh-TW", "TWD"}, StoreLocale{"HK", "zh-HK", "HKD"},
    StoreLocale{"DE", "de-DE", "EUR"}, StoreLocale{"FR", "fr-FR", "EUR"}, StoreLocale{"ES", "es-ES", "EUR"},
    StoreLocale{"IT", "it-IT", "EUR"}, StoreLocale{"NL", "nl-NL", "EUR"}, StoreLocale{"GB", "en-GB", "GBP"},
    StoreLocale{"CA", "en-CA", "CAD"}, StoreLocale{"AU", "en-AU", "AUD"}, StoreLocale{"NZ", "en-NZ", "NZD"},
    StoreLocale{"SG", "en-SG", "SGD"}, StoreLocale{"MX", "es-MX", "MXN"}, StoreLocale{"BR", "pt-BR", "BRL"},
    StoreLocale{"RU", "ru-RU", "RUB"}, StoreLocale{"IN", "hi-IN", "INR"}, StoreLocale{"ID", "id-ID", "IDR"},
    StoreLocale{"TH", "th-TH", "THB"}, StoreLocale{"VN", "vi-VN", "VND"}, StoreLocale{"PH", "en-PH", "PHP"},
    StoreLocale{"TR", "tr-TR", "TRY"}, StoreLocale{"CH", "de-CH", "CHF"}, StoreLocale{"SE", "sv-SE", "SEK"},
    StoreLocale{"PL", "pl-PL", "PLN"},
};

// Folds only A to Z, whatever the system locale: "kr" matches "KR". An empty string has a
// different length from each code in the table and so matches none.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

std::span<const StoreLocale> StoreLocales::All() {
    return kLocales;
}

const StoreLocale* StoreLocales::ForRegion(std::string_view region) {
    for (const StoreLocale& locale : kLocales) {
        if (SameIgnoringCase(locale.region, region)) return &locale;
    }
    return nullptr;
}

// Returns the first row with the currency, so "EUR" gives the DE row, not FR or ES.
const StoreLocale* StoreLocales::ForCurrency(std::string_view isoCode) {
    for (const StoreLocale& locale : kLocales) {
        if (SameIgnoringCase(locale.currency, isoCode)) return &locale;
    }
    return nullptr;
}

std::string StoreLocales::FormatPrice(double amount, std::string_view isoCode) {
    if (auto text = engine::FormatCurrency(amount, isoCode)) return *text;
    // Used when FormatCurrency gives no text: the plain number followed by a space and the code as
    // passed in.
    return engine::FormatNumber(amount, "0.00") + " " + std::string(isoCode);
}

}  // namespace platform
