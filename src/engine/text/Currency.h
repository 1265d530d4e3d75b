// Amounts of money written the way the first region that uses the currency writes them
// ("$10.00", "₩12,000", "1.234,50 €"), for the price texts of the store.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// How one currency is written: "n" in the patterns stands for the grouped amount.
struct CurrencyStyle {
    std::string_view code;      // ISO 4217, upper case
    std::string_view symbol;    // UTF-8
    std::string_view positive;  // e.g. "$n", "n $"
    std::string_view negative;  // e.g. "-$n", "-n $"
    std::string_view decimalMark;
    std::string_view groupMark;
    int decimals = 2;
    bool indianGrouping = false;  // 12,34,567.00: groups of two after the first three
};

// The style of an ISO currency code (any case); nullopt for a code the table does not hold.
std::optional<CurrencyStyle> FindCurrencyStyle(std::string_view isoCode);

// The amount in its currency's own style: taken to 15 significant digits, then rounded to the
// currency's decimals, halves away from zero. nullopt when the code is unknown.
std::optional<std::string> FormatCurrency(double amount, std::string_view isoCode);

}  // namespace engine
