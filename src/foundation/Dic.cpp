// Dic: the removing reads and the general conversion to an int.
#include "foundation/Dic.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace {

// Reads values out of the bag, optionally removing them, and converts them to the type asked for.
// The getters go through Take, which separates a missing key (nullopt) from a stored null (an
// empty any). GetInt alone converts between types, through ToInt and its helpers, with Checked
// guarding the 32-bit range; GetLong and GetFloat demand the exact stored type.
int32_t Checked(long double value) {
    // Written as a negated range test so that NaN, which fails both comparisons, is rejected
    // before the cast.
    if (!(value >= INT32_MIN && value <= INT32_MAX))
        throw std::out_of_range("Value was either too large or too small for an Int32.");
    return static_cast<int32_t>(value);
}

// Optional blanks around, a sign, decimal digits.
int32_t ParseInt(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        throw std::invalid_argument("Input string was not in a correct format.");
    text = text.substr(first, text.find_last_not_of(blanks) - first + 1);
    // from_chars accepts a leading minus but no plus, so the plus is dropped here.
    if (text.front() == '+') text.remove_prefix(1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range)
        throw std::out_of_range("Value was either too large or too small for an Int32.");
    // Parsing stops at the first non-digit, so "12a" reads 12 but leaves end short of the text's
    // end and is refused.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        throw std::invalid_argument("Input string was not in a correct format.");
    return value;
}

template <class... T>
bool ConvertInteger(const std::any& obj, int32_t& out) {
    // any_cast matches the exact type only, so each integer type is tried in turn; the fold stops
    // at the first match.
    return ([&] {
        if (const T* value = std::any_cast<T>(&obj)) {
            out = Checked(static_cast<long double>(*value));
            return true;
        }
        return false;
    }() || ...);
}

int32_t ToInt(const std::any& obj) {
    // A stored null reads as 0; the caller's default serves missing keys only.
    if (!obj.has_value()) return 0;
    int32_t out = 0;
    if (ConvertInteger<int32_t, int64_t, int16_t, int8_t, uint32_t, uint64_t, uint16_t, uint8_t>(obj, out))
        return out;
    if (const bool* truth = std::any_cast<bool>(&obj)) return *truth ? 1 : 0;
    // Fractions round to the even neighbour.
    if (const float* f = std::any_cast<float>(&obj))
        return Checked(std::nearbyint(static_cast<long double>(*f)));
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    if (const double* d = std::any_cast<double>(&obj))
        return Checked(std::nearbyint(static_cast<long double>(*d)));
    if (const std::string* text = std::any_cast<std::string>(&obj)) return ParseInt(*text);
    throw std::bad_any_cast();
}

}  // namespace

std::optional<std::any> Dic::Take(std::string_view key, bool remove) {
    const auto it = _dic.find(std::string(key));
    if (it == _dic.end()) return std::nullopt;
    // Copied before the removal, because erasing the entry destroys the stored object.
    std::any obj = it->second;
    if (remove) RemoveDirect(key);
    return obj;
}

std::any Dic::Get(std::string_view key, bool remove) {
    return Take(key, remove).value_or(std::any());
}

int32_t Dic::GetInt(std::string_view key, int32_t defaultVal, bool remove) {
    const auto obj = Take(key, remove);
    if (!obj) return defaultVal;
    return ToInt(*obj);
}

int64_t Dic::GetLong(std::string_view key, int64_t defaultVal, bool remove) {
    const auto obj = Take(key, remove);
    if (!obj) return defaultVal;
    return std::any_cast<int64_t>(*obj);
}

float Dic::GetFloat(std::string_view key, float defaultVal, bool remove) {
    const auto obj = Take(key, remove);
    if (!obj) return defaultVal;
    return std::any_cast<float>(*obj);
}

std::optional<std::string> Dic::GetString(std::string_view key, std::optional<std::string> defaultVal,
                                          bool remove) {
    const auto obj = Take(key, remove);
    if (!obj) return defaultVal;
    // The default is not used for a present key of another type; that case ends in nullopt.
    if (const std::string* text = std::any_cast<std::string>(&*obj)) return *text;
    return std::nullopt;
}
