// BigNum: normalisation, arithmetic, comparison and the text and JSON forms.
#include "foundation/BigNum.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <exception>

#include "engine/text/NumberFormat.h"
#include "foundation/LogEx.h"
#include "foundation/StringEx.h"
#include "foundation/Tools.h"

const BigNum BigNum::zero{};

namespace {

constexpr double kZeroBand = 1e-5;  // a mantissa this close to 0 is taken to unit 0 as it is

// base^exponent computed in single precision, then widened: the unit scale factors of the sums
// and of the float conversions are meant to carry exactly this rounding.
double FloatPow(double base, uint32_t exponent) {
    return static_cast<double>(static_cast<float>(std::pow(base, static_cast<double>(exponent))));
}

// A float weight as a 32-bit int; a weight beyond the int range counts as -2^31, the value the
// processor's own conversion gives, so an absurdly long unit text cannot reach undefined behaviour.
int32_t WeightToInt(float weight) {
    if (!std::isfinite(weight) || weight >= 2147483648.0f || weight < -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(weight);
}

int Sign(double mantissa) {
    return mantissa > 0 ? 1 : (mantissa < 0 ? -1 : 0);
}

}  // namespace

void BigNum::Normalise() const {
    if (!_dirty) return;
    _dirty = false;
    // An infinite or not-a-number mantissa (a zero divisor) stays as it is: dividing it by 1000
    // would never bring it below 1000.
    if (!std::isfinite(_value)) return;
    if (std::fabs(_value) <= kZeroBand) {
        _unit = 0;
        return;
    }
    while (std::fabs(_value) < 1 && _unit > 0) {
        --_unit;
        _value *= UNIT_SCALE;
    }
    while (std::fabs(_value) >= UNIT_SCALE) {
        _value /= UNIT_SCALE;
        ++_unit;
    }
}

double BigNum::v() const {
    Normalise();
    return _value;
}

uint32_t BigNum::u() const {
    Normalise();
    return _unit;
}

std::pair<std::string, uint32_t> BigNum::Shown(std::string_view format) const {
    Normalise();
    std::string text = engine::FormatNumber(_value, _unit != 0 ? format : std::string_view("0.##"));
    // 999.9996 at unit 1 shows as "1000.00" under "0.00": the amount is then shown as the next
    // unit's, 1.00 at unit 2, so the mantissa never prints four integer digits.
    if (std::isfinite(_value)) {
        const auto shown = engine::ParseDouble(text);
        if (shown && std::fabs(*shown) >= UNIT_SCALE)
            return {engine::FormatNumber(_value / UNIT_SCALE, format), _unit + 1};
    }
    return {std::move(text), _unit};
}

std::string BigNum::GetValueStr(std::string_view format) const {
    return Shown(format).first;
}

std::string BigNum::GetUnitStr() const {
    Normalise();
    return GetUnitStr(_unit);
}

std::string BigNum::GetUnitStr(uint32_t unitCount) {
    std::string letters;
    if (unitCount == 0) return letters;
    // Bijective base 26: a = 1 ... z = 26, then aa = 27; built from the last letter backwards.
    uint64_t rest = unitCount;
    while (true) {
        const uint64_t m = rest - 1;
        letters.push_back(static_cast<char>(CHAR_START + static_cast<char>(m % CHAR_COUNT)));
        if (m < static_cast<uint64_t>(CHAR_COUNT)) break;
        rest = m / CHAR_COUNT;
    }
    std::reverse(letters.begin(), letters.end());
    return letters;
}

std::string BigNum::ToString(std::string_view format, bool showUnit) const {
    auto [text, unit] = Shown(format);
    if (showUnit) text += GetUnitStr(unit);
    return text;
}

std::string BigNum::ToJson() const {
    engine::Json json;
    to_json(json, *this);
    return engine::DumpJson(json);
}

BigNum BigNum::FromJson(std::string_view json) {
    std::string error;
    const auto parsed = engine::ParseJson(json, &error);
    if (!parsed || !parsed->is_object()) {
        LogEx::E(Log::Check, "BigNum.FromJson: not a number object ({0})",
                 error.empty() ? "not an object" : error);
        return zero;
    }
    try {
        return parsed->get<BigNum>();
    } catch (const std::exception& e) {
        LogEx::E(Log::Check, "BigNum.FromJson: {0}", e.what());
        return zero;
    }
}

BigNum BigNum::FromString(std::string_view bigNumStr) {
    if (!StringEx::IsOk(bigNumStr)) return zero;
    const auto split = std::find_if(bigNumStr.begin(), bigNumStr.end(),
                                    [](char c) { return static_cast<unsigned char>(c) > '9'; });
    const size_t at = static_cast<size_t>(split - bigNumStr.begin());
    return FromString(bigNumStr.substr(0, at), bigNumStr.substr(at));
}

BigNum BigNum::FromString(std::string_view valueStr, std::string_view unitStr) {
    return BigNum(ParseValue(valueStr), ParseUnit(unitStr));
}

double BigNum::ParseValue(std::string_view valueStr) {
    return engine::ParseDoubleOrZero(valueStr);
}

uint32_t BigNum::ParseUnit(std::string_view unitStr) {
    // Summed in 64 bits and taken modulo 2^32, as the 32-bit sum wraps.
    int64_t total = 0;
    const size_t length = unitStr.size();
    for (size_t i = 0; i < length; ++i) {
        const int64_t code = static_cast<unsigned char>(unitStr[i]);
        const float weight = static_cast<float>(std::pow(26.0, static_cast<double>(length - 1 - i)));
        total += (code - 96) * WeightToInt(weight);
    }
    return static_cast<uint32_t>(static_cast<uint64_t>(total));
}

BigNum operator*(const BigNum& m1, const BigNum& m2) {
    return BigNum(m1.v() * m2.v(), m1.u() + m2.u());
}

BigNum operator/(const BigNum& m1, const BigNum& m2) {
    const uint32_t u1 = m1.u();
    const uint32_t u2 = m2.u();
    if (u1 < u2) return BigNum(m1.v() / m2.v() * FloatPow(BigNum::UNIT_INVSCALE, u2 - u1), 0u);
    return BigNum(m1.v() / m2.v(), u1 - u2);
}

BigNum operator+(const BigNum& m1, const BigNum& m2) {
    const uint32_t top = std::max(m1.u(), m2.u());
    return BigNum(m1.v() * FloatPow(BigNum::UNIT_INVSCALE, top - m1.u()) +
                      m2.v() * FloatPow(BigNum::UNIT_INVSCALE, top - m2.u()),
                  top);
}

BigNum operator-(const BigNum& m1, const BigNum& m2) {
    const uint32_t top = std::max(m1.u(), m2.u());
    return BigNum(m1.v() * FloatPow(BigNum::UNIT_INVSCALE, top - m1.u()) -
                      m2.v() * FloatPow(BigNum::UNIT_INVSCALE, top - m2.u()),
                  top);
}

bool operator>(const BigNum& m1, const BigNum& m2) {
    const int s1 = Sign(m1.v());
    const int s2 = Sign(m2.v());
    if (s1 != s2) return s1 > s2;
    if (s1 == 0) return false;
    // Same sign: a larger unit is a larger magnitude, which is the smaller amount below zero.
    if (m1.u() != m2.u()) return s1 > 0 ? m1.u() > m2.u() : m1.u() < m2.u();
    return m1.v() > m2.v();
}

bool operator<(const BigNum& m1, const BigNum& m2) {
    return m2 > m1;
}

BigNum::operator double() const {
    Normalise();
    return FloatPow(UNIT_SCALE, _unit) * _value;
}

BigNum::operator float() const {
    Normalise();
    return static_cast<float>(std::pow(static_cast<double>(UNIT_SCALE), static_cast<double>(_unit))) *
           static_cast<float>(_value);
}

double BigNum::ToDouble() const {
    Normalise();
    return std::pow(static_cast<double>(UNIT_SCALE), static_cast<double>(_unit)) * _value;
}

bool BigNum::Equals(const BigNum& other) const {
    return Tools::Approximately(v(), other.v(), kZeroBand) && u() == other.u();
}

int32_t BigNum::GetHashCode() const {
    Normalise();
    // The mantissa's bits folded to 32 (both zeros alike), plus unit x 1000 with 32-bit wrap-around.
    const uint64_t bits = _value == 0 ? 0 : std::bit_cast<uint64_t>(_value);
    const uint32_t folded = static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 32);
    return static_cast<int32_t>(folded + _unit * static_cast<uint32_t>(UNIT_SCALE));
}

void BigNum::CutDecimalPoint() {
    Normalise();
    if (_unit != 0) return;
    _value += kZeroBand;
    _dirty = true;
    Normalise();
    _value = std::trunc(_value);
    _dirty = true;
}

BigNum BigNum::CutDecimalPoint(BigNum val) {
    val.CutDecimalPoint();
    return val;
}

void BigNum::CutDecimalRound() {
    Normalise();
    if (_unit != 0) return;
    _value = std::nearbyint(_value);  // the default rounding mode sends halves to the even neighbour
    _dirty = true;
}

void to_json(engine::Json& json, const BigNum& number) {
    json = engine::Json::object();
    json["v"] = number.v();
    json["u"] = number.u();
}

void from_json(const engine::Json& json, BigNum& number) {
    number = BigNum(json.at("v").get<double>(), json.at("u").get<uint32_t>());
}
