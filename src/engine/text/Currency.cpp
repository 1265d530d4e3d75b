// The currency table and currency amount texts.
#include "engine/text/Currency.h"

#include <array>
#include <cmath>

#include "engine/text/NumberFormat.h"

namespace engine {
namespace {

// A small table of the currencies a store price list meets; the style is that of the currency's
// home region. "\xC2\xA0" is a no-break space.
constexpr std::array kStyles{
    CurrencyStyle{"USD", "$", "$n", "-$n", ".", ",", 2, false},
    CurrencyStyle{"KRW", "\xE2\x82\xA9", "\xE2\x82\xA9n", "-\xE2\x82\xA9n", ".", ",", 0, false},
    CurrencyStyle{"JPY", "\xC2\xA5", "\xC2\xA5n", "-\xC2\xA5n", ".", ",", 0, false},
    CurrencyStyle{"CNY", "\xC2\xA5", "\xC2\xA5n", "-\xC2\xA5n", ".", ",", 2, false},
    CurrencyStyle{"TWD", "NT$", "NT$n", "-NT$n", ".", ",", 2, false},
    CurrencyStyle{"HKD", "HK$", "HK$n", "-HK$n", ".", ",", 2, false},
    CurrencyStyle{"EUR", "\xE2\x82\xAC", "n \xE2\x82\xAC", "-n \xE2\x82\xAC", ",", ".", 2, false},
    CurrencyStyle{"GBP", "\xC2\xA3", "\xC2\xA3n", "-\xC2\xA3n", ".", ",", 2, false},
    CurrencyStyle{"CAD", "$", "$n", "-$n", ".", ",", 2, false},
    CurrencyStyle{"AUD", "$", "$n", "-$n", ".", ",", 2, false},
    CurrencyStyle{"NZD", "$", "$n", "-$n", ".", ",", 2, false},
    CurrencyStyle{"SGD", "$", "$n", "-$n", ".", ",", 2, false},
    CurrencyStyle{"MXN", "$", "$n", "-$n", ".", ",", 2, false},
    CurrencyStyle{"BRL", "R$", "R$\xC2\xA0n", "-R$\xC2\xA0n", ",", ".", 2, false},
    CurrencyStyle{"RUB", "\xE2\x82\xBD", "n\xC2\xA0\xE2\x82\xBD", "-n\xC2\xA0\xE2\x82\xBD", ",", "\xC2\xA0",
                  2, false},
    CurrencyStyle{"INR", "\xE2\x82\xB9", "\xE2\x82\xB9n", "-\xE2\x82\xB9n", ".", ",", 2, true},
    CurrencyStyle{"IDR", "Rp", "Rpn", "-Rpn", ",", ".", 2, false},
    CurrencyStyle{"THB", "\xE0\xB8\xBF", "\xE0\xB8\xBFn", "-\xE0\xB8\xBFn", ".", ",", 2, false},
    CurrencyStyle{"VND", "\xE2\x82\xAB", "n\xC2\xA0\xE2\x82\xAB", "-n\xC2\xA0\xE2\x82\xAB", ",", ".", 0,
                  false},
    CurrencyStyle{"PHP", "\xE2\x82\xB1", "\xE2\x82\xB1n", "-\xE2\x82\xB1n", ".", ",", 2, false},
    CurrencyStyle{"TRY", "\xE2\x82\xBA", "\xE2\x82\xBAn", "-\xE2\x82\xBAn", ",", ".", 2, false},
    CurrencyStyle{"CHF", "CHF", "CHF\xC2\xA0n", "CHF-n", ".", "\xE2\x80\x99", 2, false},
    CurrencyStyle{"SEK", "kr", "n\xC2\xA0kr", "-n\xC2\xA0kr", ",", "\xC2\xA0", 2, false},
    CurrencyStyle{"PLN", "z\xC5\x82", "n\xC2\xA0z\xC5\x82", "-n\xC2\xA0z\xC5\x82", ",", "\xC2\xA0", 2, false},
};

// Changes ASCII letters only and does not depend on the locale; other bytes come back unchanged.
char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

std::optional<CurrencyStyle> FindCurrencyStyle(std::string_view isoCode) {
    // The length check makes the three index reads below valid. The table's codes are upper case,
    // so only the input is raised: "usd" finds "USD", while "US" finds nothing. The returned copy
    // holds views of string literals, so it stays valid after the call.
    if (isoCode.size() != 3) return std::nullopt;
    for (const CurrencyStyle& style : kStyles) {
        if (Upper(isoCode[0]) == style.code[0] && Upper(isoCode[1]) == style.code[1] &&
            Upper(isoCode[2]) == style.code[2])
            return style;
    }
    return std::nullopt;
}

std::optional<std::string> FormatCurrency(double amount, std::string_view isoCode) {
    std::optional<CurrencyStyle> style = FindCurrencyStyle(isoCode);
    if (!style) return std::nullopt;
    // Infinity and NaN have no digits to group, so they come back as plain number text without the
    // currency's symbol. An unknown code has already given nullopt by then.
    if (!std::isfinite(amount)) return FormatNumber(amount);
    // The invariant fixed form carries the rounding; its marks are then put in the style's.
    std::string fixed = FormatNumber(std::fabs(amount), "F" + std::to_string(style->decimals));
    // The sign was dropped before rounding, and comes back only if a nonzero digit is left. -0.001
    // in USD rounds to "0.00" and prints as "$0.00", while -0.01 keeps its minus.
    bool negative = amount < 0 && fixed.find_first_not_of("0.") != std::string::npos;
    size_t point = fixed.find('.');
    // Without a point, as for currencies with 0 decimals, the position is npos and substr takes
    // the whole text.
    std::string whole = fixed.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : fixed.substr(point + 1);

    std::string grouped;
    size_t length = whole.size();
    for (size_t i = 0; i < length; ++i) {
        grouped += whole[i];
        // The count of digits still to come decides where a mark goes, so groups are measured from
        // the right while the text is built from the left.
        size_t left = length - 1 - i;
        // Nothing follows the last digit; without this, 0 % 3 == 0 would put a mark at the end.
        if (left == 0) continue;
        // For 1234567 the usual rule marks where 6 and 3 digits are left, giving 1,234,567. Indian
        // grouping marks where 5 and 3 are left, giving 12,34,567.
        bool mark = style->indianGrouping ? (left == 3 || (left > 3 && (left - 3) % 2 == 0)) : left % 3 == 0;
        if (mark) grouped += style->groupMark;
    }
    // A currency without decimals gets no decimal mark either.
    if (!fraction.empty()) {
        grouped += style->decimalMark;
        grouped += fraction;
    }

    std::string_view pattern = negative ? style->negative : style->positive;
    std::string out;
    // Each 'n' is replaced, so a pattern cannot hold a literal one. Going byte by byte is fine for
    // the symbols, since the bytes of a multi-byte UTF-8 character are all above the ASCII range.
    // For -1234.5 in EUR, the grouped text "1.234,50" goes into "-n €" and gives "-1.234,50 €".
    for (char c : pattern) {
        if (c == 'n') {
            out += grouped;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace engine
