// StoreLocales: the small table of store regions the local store knows: the region, its locale
// name and the currency its players pay in, with price texts written in the currency's own style.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace platform {

struct StoreLocale {
    std::string_view region;    // ISO 3166 code, upper case ("KR")
    std::string_view name;      // locale name ("ko-KR")
    std::string_view currency;  // ISO 4217 code ("KRW")
};

class StoreLocales {
public:
    // Every locale, in the table's order (the order "the first locale of a currency" follows).
    static std::span<const StoreLocale> All();
    // The locale of a region, compared without case; null when the table has none.
    static const StoreLocale* ForRegion(std::string_view region);
    // The first locale whose region pays in the currency, compared without case; null when none does.
    static const StoreLocale* ForCurrency(std::string_view isoCode);
    // The amount as the store writes it ("$0.99", "₩1,200", "1,09 €"); a currency without a known
    // style is written "0.99 XYZ".
    static std::string FormatPrice(double amount, std::string_view isoCode);
};

}  // namespace platform
