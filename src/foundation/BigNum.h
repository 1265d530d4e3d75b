// BigNum: an on-screen amount kept as a mantissa times a power of 1000, printed as a short mantissa
// with unit letters (1 234 567 prints 1.23b), and BigNumEx with its one comparison helper.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/io/Json.h"

// The amount is _value x 1000^_unit. It is normalised lazily (1 <= |mantissa| < 1000, or unit 0
// with a smaller mantissa) on the first read after a change; reads are const, so the lazy fields
// are mutable. Main thread only.
class BigNum {
public:
    static constexpr char CHAR_START = 'a';
    static constexpr int32_t CHAR_COUNT = 26;
    static constexpr int32_t UNIT_SCALE = 1000;
    static constexpr float UNIT_INVSCALE = 0.001f;
    static const BigNum zero;

    constexpr BigNum() = default;
    // Also the implicit conversion from a double: mantissa `value` at unit 0.
    BigNum(double value) : _value(value), _unit(0), _dirty(true) {}
    BigNum(double value, uint32_t unit) : _value(value), _unit(unit), _dirty(true) {}
    BigNum(double value, std::string_view unitStr) : _value(value), _unit(ParseUnit(unitStr)), _dirty(true) {}

    // The normalised mantissa and unit.
    double v() const;
    uint32_t u() const;

    // The mantissa as text: `format` ("0.0" by default) when the unit is not 0, "0.##" at unit 0.
    // A mantissa that the pattern rounds up to 1000 is shown as the next unit's (999 999 gives
    // "1.0", with the letter b in ToString).
    std::string GetValueStr() const { return GetValueStr("0.0"); }
    std::string GetValueStr(std::string_view format) const;
    // The letters of the normalised unit ("" at unit 0).
    std::string GetUnitStr() const;
    // "" for 0; else the bijective base-26 numeral of the count in the letters a to z.
    static std::string GetUnitStr(uint32_t unitCount);

    std::string ToString() const { return ToString("0.00", true); }
    std::string ToString(std::string_view format) const { return ToString(format, true); }
    std::string ToString(std::string_view format, bool showUnit) const;

    // {"v":mantissa,"u":unit} of the normalised number.
    std::string ToJson() const;
    // Reads that form; a text that is not such an object logs an error and gives zero.
    static BigNum FromJson(std::string_view json);
    // A mantissa text optionally followed by unit letters ("1.5a"); "" gives zero.
    static BigNum FromString(std::string_view bigNumStr);
    static BigNum FromString(std::string_view valueStr, std::string_view unitStr);
    // 0 when the text is not a number.
    static double ParseValue(std::string_view valueStr);
    // The inverse of GetUnitStr(count) for lower-case letters; "" gives 0. Other characters are
    // not refused: each adds its own (code - 96) weight.
    static uint32_t ParseUnit(std::string_view unitStr);

    friend BigNum operator*(const BigNum& m1, const BigNum& m2);
    // A zero divisor gives an infinite or not-a-number mantissa, as floating-point division does.
    friend BigNum operator/(const BigNum& m1, const BigNum& m2);
    friend BigNum operator+(const BigNum& m1, const BigNum& m2);
    friend BigNum operator-(const BigNum& m1, const BigNum& m2);
    // Signs first, then units, then mantissas: every negative amount is below every positive one.
    friend bool operator>(const BigNum& m1, const BigNum& m2);
    friend bool operator<(const BigNum& m1, const BigNum& m2);
    friend bool operator>=(const BigNum& m1, const BigNum& m2) { return m1 > m2 || m1.Equals(m2); }
    friend bool operator<=(const BigNum& m1, const BigNum& m2) { return m1 < m2 || m1.Equals(m2); }
    friend bool operator==(const BigNum& m1, const BigNum& m2) { return m1.Equals(m2); }

    // mantissa x 1000^unit with the power in single precision: infinite from unit 13 on.
    explicit operator double() const;
    explicit operator float() const;
    // mantissa x 1000^unit in double precision.
    double ToDouble() const;

    // Both normalised: mantissas within 1e-5 of each other and equal units.
    bool Equals(const BigNum& other) const;
    // False for anything that is not a BigNum.
    template <class T>
    bool Equals(const T& other) const {
        if constexpr (std::is_same_v<std::remove_cvref_t<T>, BigNum>) {
            return Equals(static_cast<const BigNum&>(other));
        } else {
            return false;
        }
    }
    int32_t GetHashCode() const;

    // At unit 0 only: the mantissa plus 1e-5, without its fraction (2.999999 gives 3, -2.5 gives -2).
    void CutDecimalPoint();
    static BigNum CutDecimalPoint(BigNum val);
    // At unit 0 only: the nearest whole mantissa, halves to the even neighbour.
    void CutDecimalRound();

private:
    void Normalise() const;
    // The formatted mantissa and the unit whose letters go with it.
    std::pair<std::string, uint32_t> Shown(std::string_view format) const;

    mutable double _value = 0;
    mutable uint32_t _unit = 0;
    mutable bool _dirty = false;
};

void to_json(engine::Json& json, const BigNum& number);
// Sets v and u and leaves the number to normalise; a member that is missing or not a number
// throws nlohmann's type error.
void from_json(const engine::Json& json, BigNum& number);

class BigNumEx {
public:
    // The test of BigNum::Equals.
    static bool Approximately(const BigNum& m1, const BigNum& m2) { return m1.Equals(m2); }
};
