// Standard and custom numeric formats over a decimal digit buffer, and the invariant parse.
#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace engine {
namespace {

// Turns a number into text in two stages: the value becomes a Number, a run of decimal digits with
// a scale and a sign, and a writer then rounds that buffer and lays it out. FormatFloating and
// FormatInteger ask ParseStandard whether the format is a letter form; if so FormatStandard picks
// the writer, otherwise FormatCustom walks the pattern. Rounding has to come before the sign and
// digits are written, since it can carry into a new digit or reach zero, which drops the minus.
// ParseDouble goes the other way on its own, cleaning the text before from_chars reads it.
constexpr int kDoublePrecision = 15;
// FormatFloating also compares against this value to tell a float from a double, so the two
// constants must stay different.
constexpr int kFloatPrecision = 7;

// value = 0.d1 d2 d3 ... x 10^scale; `digits` holds no leading zeros and is empty for zero.
struct Number {
    // 12.5 is held as "125" with scale 2, and 0.05 as "5" with scale -1.
    std::string digits;
    // When positive, the count of digits before the decimal point, which may exceed digits.size():
    // 1200 can be "12" with scale 4. Below zero, it counts the zeros between the point and the
    // first digit.
    int scale = 0;
    bool negative = false;
    // Set by FromUnsigned alone; the D and X formats throw without it.
    bool integer = false;
    int precision = kDoublePrecision;  // significant digits the value carries ("G" without digits)

    // The '\0' past the end lets a writer tell a stored digit from padding, so it can fill with
    // '0' or stop there.
    char Digit(size_t i) const { return i < digits.size() ? digits[i] : '\0'; }
    bool Zero() const { return digits.empty(); }
};

// Emptying the digits must also reset scale and sign, because the writers read the scale of a zero
// and would print its minus.
void TrimTrailingZeros(Number& number) {
    while (!number.digits.empty() && number.digits.back() == '0')
        number.digits.pop_back();
    if (number.digits.empty()) {
        number.scale = 0;
        number.negative = false;
    }
}

// The double to `precision` significant digits (correctly rounded by the C library).
Number FromDouble(double value, int precision) {
    Number number;
    number.precision = precision;
    // Negative zero compares equal to zero, so it leaves here without a sign.
    if (value == 0) return number;
    number.negative = std::signbit(value);
    char buffer[64];
    // One digit stands before the point, so precision - 1 follow it. 2.675 at 15 digits gives
    // "2.67500000000000e+00", which trims to "2675"; the binary error further out is gone before a
    // later rounding looks at the 5.
    std::snprintf(buffer, sizeof(buffer), "%.*e", precision - 1, std::fabs(value));
    // "d.ddddde+XX"
    const char* p = buffer;
    for (; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') number.digits += *p;
    }
    int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    // The printed form has one digit before the point and Number has none, hence the extra one:
    // 2.675 has exponent 0 and scale 1.
    number.scale = exponent + 1;
    // Leading zeros cannot occur for a non-zero value, trailing ones carry nothing.
    TrimTrailingZeros(number);
    return number;
}

// The shortest digits that read back to the same value of its own type.
template <class T>
Number ShortestFrom(T value) {
    Number number;
    if (value == 0) return number;
    number.negative = std::signbit(value);
    char buffer[64];
    // The overload for T decides what shortest means: 0.1f gives "1e-01", while the same value
    // widened to double would need many more digits.
    auto result =
        std::to_chars(buffer, buffer + sizeof(buffer), std::fabs(value), std::chars_format::scientific);
    const char* p = buffer;
    for (; p < result.ptr && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') number.digits += *p;
    }
    int exponent = 0;
    // from_chars takes a leading '-' but rejects '+', so a plus is stepped over first.
    if (p < result.ptr && *p == 'e') std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), result.ptr, exponent);
    number.scale = exponent + 1;
    // Raised when the shortest form is longer than the usual limit. 0.1 + 0.2 needs 17 digits, and
    // a precision of 15 would make the "R" writer round them away.
    number.precision = static_cast<int>(std::max<size_t>(
        sizeof(T) == sizeof(float) ? kFloatPrecision : kDoublePrecision, number.digits.size()));
    TrimTrailingZeros(number);
    return number;
}

// Takes magnitude and sign apart so that the lowest int64_t, whose magnitude does not fit its own
// type, can be passed. Trailing zeros stay in the digits here, which the D format relies on.
Number FromUnsigned(uint64_t magnitude, bool negative) {
    Number number;
    number.integer = true;
    if (magnitude == 0) {
        number.precision = 1;
        return number;
    }
    number.digits = std::to_string(magnitude);
    number.scale = static_cast<int>(number.digits.size());
    // Equal to the scale, so plain "G" keeps the whole number and AppendGeneral does not switch to
    // an exponent.
    number.precision = number.scale;
    number.negative = negative;
    return number;
}

// Keeps `position` digits (counted from the first) and rounds the rest off, halves away from zero.
void RoundNumber(Number& number, int position) {
    // The caller derives `position` from the scale, so it may be zero or negative. At zero the
    // first digit still decides: 0.5 to no decimals is "5" with scale 0 and becomes "1" with scale
    // 1. Below zero the value is too small to round up and turns into zero.
    std::string& digits = number.digits;
    int kept = 0;
    while (kept < position && static_cast<size_t>(kept) < digits.size())
        ++kept;
    if (kept == position && static_cast<size_t>(kept) < digits.size() &&
        digits[static_cast<size_t>(kept)] >= '5') {
        // A carry passes through nines and drops them, since they would become trailing zeros:
        // "1299" kept to 3 digits goes to "13".
        while (kept > 0 && digits[static_cast<size_t>(kept - 1)] == '9')
            --kept;
        if (kept > 0) {
            ++digits[static_cast<size_t>(kept - 1)];
        } else {
            // The kept digits were all nines, or none were kept, so the carry makes a new leading
            // digit. 9.99 to one decimal becomes "1" with scale 2, which is 10.0.
            ++number.scale;
            digits[0] = '1';
            kept = 1;
        }
    } else {
        // Without a carry, zeros at the end of the kept part are dropped as well, so the last
        // digit is non-zero on both paths.
        while (kept > 0 && digits[static_cast<size_t>(kept - 1)] == '0')
            --kept;
    }
    digits.resize(static_cast<size_t>(std::max(kept, 0)));
    // Rounding to zero clears the sign, which is why callers test `negative` after this call.
    if (digits.empty()) {
        number.scale = 0;
        number.negative = false;
    }
}

// Integer digits with ',' every three from the right when `group` is set.
void AppendIntegerPart(std::string& out, const Number& number, bool group) {
    if (number.scale <= 0) {
        out += '0';
        return;
    }
    for (int i = 0; i < number.scale; ++i) {
        char digit = number.Digit(static_cast<size_t>(i));
        // Whole places past the stored digits are real zeros, as in "12" with scale 4 for 1200.
        out += digit ? digit : '0';
        int left = number.scale - 1 - i;
        // `left` counts the digits still to come: for 1234567 it is 6 after the 1 and 3 after the
        // 4, and both get a mark.
        if (group && left > 0 && left % 3 == 0) out += ',';
    }
}

// Writes the digits without rounding, so the number must already be cut to `decimals` places or
// the rest is silently lost.
void AppendFixed(std::string& out, const Number& number, int decimals, bool group) {
    AppendIntegerPart(out, number, group);
    if (decimals <= 0) return;
    out += '.';
    for (int i = 0; i < decimals; ++i) {
        // Negative while still in the zeros after the point: 0.05 has scale -1, so the first
        // decimal is '0' and the second reads digit 0, the 5.
        int index = number.scale + i;
        char digit = index >= 0 ? number.Digit(static_cast<size_t>(index)) : '0';
        out += digit ? digit : '0';
    }
}

// `minDigits` pads but does not cut: 5 with a minimum of 3 gives "005", and 308 with a minimum of
// 2 stays "308". A negative exponent gets its '-' whatever `plusSign` says.
void AppendExponent(std::string& out, int exponent, char letter, int minDigits, bool plusSign) {
    out += letter;
    if (exponent < 0) {
        out += '-';
        exponent = -exponent;
    } else if (plusSign) {
        out += '+';
    }
    std::string digits = std::to_string(exponent);
    if (static_cast<int>(digits.size()) < minDigits)
        out.append(static_cast<size_t>(minDigits) - digits.size(), '0');
    out += digits;
}

// Expects digits already rounded to `mantissaDigits`. 1234.5 cut to three digits is "123" with
// scale 4 and is written 1.23E+003, the exponent being one less than the scale.
void AppendScientific(std::string& out, const Number& number, int mantissaDigits, char letter) {
    out += number.Zero() ? '0' : number.digits[0];
    if (mantissaDigits > 1) {
        out += '.';
        for (int i = 1; i < mantissaDigits; ++i) {
            char digit = number.Digit(static_cast<size_t>(i));
            out += digit ? digit : '0';
        }
    }
    AppendExponent(out, number.Zero() ? 0 : number.scale - 1, letter, 3, true);
}

void AppendGeneral(std::string& out, const Number& number, int maxDigits, char letter) {
    int digitPosition = number.scale;
    bool scientific = false;
    // With a limit of 15, 1e14 has scale 15 and is written out, while 1e15 has scale 16 and
    // becomes 1E+15. At the small end 0.0001 has scale -3 and stays plain, and 0.00001 becomes
    // 1E-05.
    if (digitPosition > maxDigits || digitPosition < -3) {
        digitPosition = 1;
        scientific = true;
    }
    size_t index = 0;
    if (digitPosition > 0) {
        for (; digitPosition > 0; --digitPosition) {
            char digit = number.Digit(index);
            // The index stops at the last stored digit, so the remaining whole places print '0'
            // and no decimal point follows.
            if (digit) ++index;
            out += digit ? digit : '0';
        }
    } else {
        out += '0';
    }
    // A point is written only if digits are left or the value starts with zeros after it, so 5
    // prints as "5" and not "5.".
    if (number.Digit(index) || digitPosition < 0) {
        out += '.';
        for (; digitPosition < 0; ++digitPosition)
            out += '0';
        for (char digit; (digit = number.Digit(index)); ++index)
            out += digit;
    }
    if (scientific) AppendExponent(out, number.scale - 1, letter, 2, true);
}

// ---- custom patterns ----

char At(std::string_view text, size_t i) {
    return i < text.size() ? text[i] : '\0';
}

// Start of section 0, 1 or 2 of a ';'-separated pattern; an absent or empty section gives 0.
size_t FindSection(std::string_view format, int section) {
    if (section == 0) return 0;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // A ';' inside quotes or after a backslash is text and does not end a section. A quote
        // that is not closed sends the search back to the first section.
        if (c == '\'' || c == '"') {
            size_t close = format.find(c, i + 1);
            if (close == std::string_view::npos) return 0;
            i = close;
        } else if (c == '\\') {
            ++i;
        } else if (c == ';') {
            // In "+#;-#;0" section 1 starts at index 3 and section 2 at index 6.
            if (--section != 0) continue;
            char next = At(format, i + 1);
            if (next != '\0' && next != ';') return i + 1;
            return 0;
        }
    }
    return 0;
}

// Works in two passes over one section: the first counts placeholders and fixes scaling and
// rounding, the second copies the pattern and fills in digits. Both must skip quotes, escapes and
// the exponent's zeros alike, or the places counted would not match the places filled.
std::string FormatCustom(Number number, std::string_view format) {
    size_t section = FindSection(format, number.Zero() ? 2 : (number.negative ? 1 : 0));
    int digitCount = 0;
    int decimalPos = -1;
    int firstDigit = 0x7FFFFFFF;
    int lastDigit = 0;
    bool scientific = false;
    bool thousandSeps = false;
    // Runs a second time when rounding reaches zero and another section applies; that section has
    // its own counts, so they are reset here.
    for (;;) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = 0x7FFFFFFF;
        lastDigit = 0;
        scientific = false;
        thousandSeps = false;
        int scaleAdjust = 0;
        int thousandPos = -1;
        int thousandCount = 0;
        for (size_t i = section; i < format.size() && format[i] != ';'; ++i) {
            char c = format[i];
            switch (c) {
                case '#':
                    ++digitCount;
                    break;
                case '0':
                    // Placeholder indexes: firstDigit is that of the first '0', lastDigit one past
                    // the last '0'. For "#0.0#" they are 1 and 3, with decimalPos 2.
                    if (firstDigit == 0x7FFFFFFF) firstDigit = digitCount;
                    ++digitCount;
                    lastDigit = digitCount;
                    break;
                case '.':
                    if (decimalPos < 0) decimalPos = digitCount;
                    break;
                case ',':
                    if (digitCount > 0 && decimalPos < 0) {
                        // Commas at the same digit count add up as divisors. A comma at a later
                        // place shows that the earlier one meant grouping, and counting restarts:
                        // "#,##0," both groups and divides by a thousand.
                        if (thousandPos >= 0) {
                            if (thousandPos == digitCount) {
                                ++thousandCount;
                                break;
                            }
                            thousandSeps = true;
                        }
                        thousandPos = digitCount;
                        thousandCount = 1;
                    }
                    break;
                case '%':
                    // A percent sign multiplies by a hundred through the scale, and the second
                    // pass copies the sign itself. 0.256 with "0%" goes from scale 0 to 2 and
                    // gives 26%.
                    scaleAdjust += 2;
                    break;
                case '\'':
                case '"': {
                    size_t close = format.find(c, i + 1);
                    i = close == std::string_view::npos ? format.size() : close;
                    break;
                }
                case '\\':
                    ++i;
                    break;
                case 'E':
                case 'e':
                    // An 'E' counts as an exponent only when a zero follows, with or without a
                    // sign; otherwise it is plain text. Its zeros are skipped here so that they do
                    // not count as digit placeholders.
                    if (At(format, i + 1) == '0' || ((At(format, i + 1) == '+' || At(format, i + 1) == '-') &&
                                                     At(format, i + 2) == '0')) {
                        ++i;
                        while (At(format, i + 1) == '0')
                            ++i;
                        scientific = true;
                    }
                    break;
                default:
                    break;
            }
        }
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            // Group marks right before the decimal point divide by a thousand each.
            if (thousandPos == decimalPos) {
                scaleAdjust -= thousandCount * 3;
            } else {
                thousandSeps = true;
            }
        }
        if (!number.Zero()) {
            number.scale += scaleAdjust;
            // An exponent pattern keeps one significant digit for each placeholder. Otherwise the
            // whole part is kept however long it is, plus the decimal placeholders: 2.675 with
            // "0.00" has 1 + 3 - 1 = 3 digits kept.
            int position = scientific ? digitCount : number.scale + digitCount - decimalPos;
            RoundNumber(number, position);
            if (number.Zero()) {
                // Rounded to zero: the zero section, when there is one, writes it.
                size_t zeroSection = FindSection(format, 2);
                // -0.3 with "+#;-#;0" starts in the second section, rounds to zero and is written
                // by the third as "0". With no third section this is 0, so the first section takes
                // over.
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            number.negative = false;
            number.scale = 0;
        }
        break;
    }

    // From here both count from the decimal point: firstDigit is how many whole places must show,
    // lastDigit minus the decimals that must. "0.00" gives 1 and -2, and "##0.##" gives 1 and 0.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digitPos;
    int adjust;
    if (scientific) {
        digitPos = decimalPos;
        adjust = 0;
    } else {
        // digitPos is the place about to be written: 1 for units, 0 for the first decimal. A
        // positive `adjust` counts digits beyond the placeholders, a negative one the placeholders
        // left of the first digit.
        digitPos = std::max(number.scale, decimalPos);
        adjust = number.scale - decimalPos;
    }

    // Positions (digits left of the decimal point) after which a group mark goes: 3, 6, 9, ...
    std::vector<int> groupMarks;
    if (thousandSeps) {
        for (int at = 3; at < digitPos; at += 3)
            groupMarks.push_back(at);
    }
    int markIndex = static_cast<int>(groupMarks.size()) - 1;

    std::string out;
    // The first section prints a negative number (the second section writes its own sign).
    if (number.negative && section == 0) out += '-';

    size_t digitIndex = 0;
    bool decimalWritten = false;
    auto emitDigit = [&](char digit) {
        out += digit;
        if (thousandSeps && digitPos > 1 && markIndex >= 0 &&
            groupMarks[static_cast<size_t>(markIndex)] == digitPos - 1) {
            out += ',';
            --markIndex;
        }
    };
    for (size_t i = section; i < format.size() && format[i] != ';'; ++i) {
        char c = format[i];
        // The point is included so that ".00" still writes the whole part of 12.5. For 1234 with
        // "0", adjust is 3: the 1, 2 and 3 go out here and the placeholder writes the 4.
        if (adjust > 0 && (c == '#' || c == '0' || c == '.')) {
            // More integer digits than placeholders: the first placeholder writes the extra ones.
            while (adjust > 0) {
                char digit = number.Digit(digitIndex);
                if (digit) ++digitIndex;
                emitDigit(digit ? digit : '0');
                --digitPos;
                --adjust;
            }
        }
        switch (c) {
            case '#':
            case '0': {
                char digit;
                // This place lies left of the first stored digit, so it shows a zero or nothing. 5
                // with "000" gives "005", while with "##0" the first two places stay blank.
                if (adjust < 0) {
                    ++adjust;
                    digit = digitPos <= firstDigit ? '0' : '\0';
                } else {
                    digit = number.Digit(digitIndex);
                    if (digit) {
                        ++digitIndex;
                    } else {
                        // Past the stored digits, whole places still need their zeros, and
                        // decimals get them only up to the last '0': 1.5 with "0.00#" gives 1.50.
                        digit = digitPos > lastDigit ? '0' : '\0';
                    }
                }
                if (digit) emitDigit(digit);
                --digitPos;
                break;
            }
            case '.':
                if (digitPos != 0 || decimalWritten) break;
                // The point appears if decimals are forced or digits remain for them, so 3 with
                // "0.##" is "3" and not "3.".
                if (lastDigit < 0 || (decimalPos < digitCount && number.Digit(digitIndex))) {
                    out += '.';
                    decimalWritten = true;
                }
                break;
            case ',':
                break;
            case '\'':
            case '"': {
                size_t close = format.find(c, i + 1);
                size_t end = close == std::string_view::npos ? format.size() : close;
                out.append(format.substr(i + 1, end - i - 1));
                i = end;
                break;
            }
            case '\\':
                if (i + 1 < format.size()) out += format[++i];
                break;
            case 'E':
            case 'e': {
                if (!scientific) {
                    out += c;
                    break;
                }
                bool plusSign = false;
                int minDigits = 0;
                char next = At(format, i + 1);
                if (next == '+' || next == '-') {
                    plusSign = next == '+';
                    ++i;
                }
                while (At(format, i + 1) == '0') {
                    ++minDigits;
                    ++i;
                }
                // The places before the point take up part of the scale: 1234 with "0.0E+0" keeps
                // "12" at scale 4, so the exponent is 4 - 1 = 3 and the text is 1.2E+3.
                int exponent = number.Zero() ? 0 : number.scale - decimalPos;
                AppendExponent(out, exponent, c, std::min(minDigits, 10), plusSign);
                // A later 'E' in the section is then copied as text.
                scientific = false;
                break;
            }
            default:
                out += c;
                break;
        }
    }
    return out;
}

struct Standard {
    // The letter keeps its case, which chooses the case of hex digits and of the exponent mark.
    char kind = 0;
    // -1 means no digits were given, so each format can set its own default; "F0" has a real
    // precision of 0.
    int precision = -1;
};

// A standard format is one letter and at most two digits; anything else is a custom pattern.
std::optional<Standard> ParseStandard(std::string_view format) {
    if (format.empty()) return Standard{'G', -1};
    char kind = format[0];
    if (!((kind >= 'A' && kind <= 'Z') || (kind >= 'a' && kind <= 'z'))) return std::nullopt;
    // The length test caps precision at 99. "F100" therefore falls through to the custom patterns,
    // whereas an unknown single letter counts as standard and makes FormatStandard throw.
    if (format.size() > 3) return std::nullopt;
    int precision = -1;
    if (format.size() > 1) {
        precision = 0;
        for (char c : format.substr(1)) {
            if (c < '0' || c > '9') return std::nullopt;
            precision = precision * 10 + (c - '0');
        }
    }
    return Standard{kind, precision};
}

// Takes its own copy of the number because most of the formats round it in place. `integerBits`
// matters only to X; the others work from the decimal digits.
std::string FormatStandard(Number number, Standard standard, uint64_t integerBits) {
    std::string out;
    char kind = standard.kind;
    int precision = standard.precision;
    switch (kind) {
        case 'D':
        case 'd': {
            if (!number.integer) throw FormatError("the format \"D\" needs a whole number");
            if (number.negative) out += '-';
            std::string digits = number.Zero() ? "0" : number.digits;
            // The zeros go between sign and digits and the sign is not counted: -5 with "D3" is
            // -005.
            if (precision > static_cast<int>(digits.size()))
                out.append(static_cast<size_t>(precision) - digits.size(), '0');
            out += digits;
            return out;
        }
        case 'X':
        case 'x': {
            if (!number.integer) throw FormatError("the format \"X\" needs a whole number");
            static const char* upper = "0123456789ABCDEF";
            static const char* lower = "0123456789abcdef";
            const char* table = kind == 'X' ? upper : lower;
            std::string digits;
            uint64_t bits = integerBits;
            // The body runs once even for zero bits, so zero gives "0" and not an empty text.
            do {
                digits.insert(digits.begin(), table[bits & 15]);
                bits >>= 4;
            } while (bits != 0);
            if (precision > static_cast<int>(digits.size()))
                out.append(static_cast<size_t>(precision) - digits.size(), '0');
            out += digits;
            return out;
        }
        case 'F':
        case 'f':
        case 'N':
        case 'n': {
            if (precision < 0) precision = 2;
            // Must come before the sign test: -0.004 with "F2" rounds to zero and prints 0.00
            // without a minus.
            RoundNumber(number, number.scale + precision);
            if (number.negative) out += '-';
            AppendFixed(out, number, precision, kind == 'N' || kind == 'n');
            return out;
        }
        case 'P':
        case 'p': {
            if (precision < 0) precision = 2;
            // Two more places of scale multiply by a hundred before the decimals are counted:
            // 0.1234 with "P1" keeps three digits and prints 12.3 %.
            if (!number.Zero()) number.scale += 2;
            RoundNumber(number, number.scale + precision);
            if (number.negative) out += '-';
            AppendFixed(out, number, precision, true);
            out += " %";
            return out;
        }
        case 'C':
        case 'c': {
            // The invariant culture's own currency form; amounts in a real currency use FormatCurrency.
            if (precision < 0) precision = 2;
            RoundNumber(number, number.scale + precision);
            // Read after rounding, so an amount that becomes zero gets no brackets, which stand in
            // place of the minus here.
            bool negative = number.negative;
            if (negative) out += '(';
            out += "\xC2\xA4";
            AppendFixed(out, number, precision, true);
            if (negative) out += ')';
            return out;
        }
        case 'E':
        case 'e': {
            if (precision < 0) precision = 6;
            // The digit before the point counts too, hence one more than the precision. A carry
            // raises the scale and so the exponent: 9.99 with "E1" gives 1.0E+001.
            RoundNumber(number, precision + 1);
            if (number.negative) out += '-';
            AppendScientific(out, number, precision + 1, kind);
            return out;
        }
        case 'G':
        case 'g':
        case 'R':
        case 'r': {
            // "G0" means the same as "G", and R ignores its digits, so in these cases the number's
            // own precision is the limit.
            int maxDigits = precision > 0 && kind != 'R' && kind != 'r' ? precision : number.precision;
            RoundNumber(number, maxDigits);
            if (number.negative) out += '-';
            AppendGeneral(out, number, maxDigits, (kind == 'g' || kind == 'r') ? 'e' : 'E');
            return out;
        }
        default:
            throw FormatError("unknown number format \"" + std::string(1, kind) + "\"");
    }
}

std::string NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

std::string FormatFloating(double value, std::string_view format, int precision) {
    // Has to come first, as infinities and NaN have no digits to lay out; the format is not looked
    // at, so even a bad one does not throw here.
    if (!std::isfinite(value)) return NonFinite(value);
    std::optional<Standard> standard = ParseStandard(format);
    if (standard) {
        if (standard->kind == 'R' || standard->kind == 'r') {
            // The float was widened by FormatNumber without loss, so casting back restores it and
            // the float form of shortest applies.
            Number number =
                precision == kFloatPrecision ? ShortestFrom(static_cast<float>(value)) : ShortestFrom(value);
            return FormatStandard(number, *standard, 0);
        }
        int digits = precision;
        // More digits than the usual limit were asked for, so they are taken from the value: 0.1
        // with "G17" shows 0.10000000000000001. 17 digits identify a double and 9 a float.
        if ((standard->kind == 'G' || standard->kind == 'g') && standard->precision > precision)
            digits = precision == kFloatPrecision ? 9 : 17;
        // E writes one digit more than its precision, so "E14" fits in 15 digits and "E15" already
        // needs 16; hence >= here and > for G.
        if ((standard->kind == 'E' || standard->kind == 'e') && standard->precision >= precision)
            digits = precision == kFloatPrecision ? 9 : 17;
        return FormatStandard(FromDouble(value, digits), *standard, 0);
    }
    return FormatCustom(FromDouble(value, precision), format);
}

// The bit pattern goes along for X only; a custom pattern sees just the decimal digits.
std::string FormatInteger(Number number, std::string_view format, uint64_t bits) {
    std::optional<Standard> standard = ParseStandard(format);
    if (standard) return FormatStandard(std::move(number), *standard, bits);
    return FormatCustom(std::move(number), format);
}

uint64_t TwosComplement(int64_t value, int bits) {
    uint64_t raw = static_cast<uint64_t>(value);
    // Shifting a 64-bit value by 64 is undefined, so full width returns early. For 32 bits, -1 is
    // masked to FFFFFFFF.
    if (bits >= 64 || bits <= 0) return raw;
    return raw & ((uint64_t{1} << bits) - 1);
}

}  // namespace

std::string FormatNumber(double value, std::string_view format) {
    return FormatFloating(value, format, kDoublePrecision);
}

std::string FormatNumber(float value, std::string_view format) {
    // Widening is exact, and the precision passed along is what marks the value as a float.
    return FormatFloating(static_cast<double>(value), format, kFloatPrecision);
}

std::string FormatNumber(int64_t value, std::string_view format, int bits) {
    // Negating as unsigned is defined for the lowest int64_t too, giving 9223372036854775808,
    // where -value would overflow.
    uint64_t magnitude =
        value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    return FormatInteger(FromUnsigned(magnitude, value < 0), format, TwosComplement(value, bits));
}

std::string FormatNumber(uint64_t value, std::string_view format, int bits) {
    (void)bits;
    return FormatInteger(FromUnsigned(value, false), format, value);
}

std::optional<double> ParseDouble(std::string_view text) {
    auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    // The lines below read text[0], so a blank text must leave here.
    if (text.empty()) return std::nullopt;
    // These words match by exact case and after trimming. A signed "-NaN" finds no digits below
    // and gives nullopt.
    if (text == "NaN") return std::nan("");
    if (text == "Infinity" || text == "+Infinity") return HUGE_VAL;
    if (text == "-Infinity") return -HUGE_VAL;

    // Group marks may stand between the digits before the decimal point.
    std::string clean;
    clean.reserve(text.size());
    size_t i = 0;
    if (text[0] == '+' || text[0] == '-') {
        // Only the minus is copied, since from_chars does not accept a leading plus.
        if (text[0] == '-') clean += '-';
        i = 1;
    }
    bool digitsBefore = false;
    for (; i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == ','); ++i) {
        if (text[i] == ',') {
            // A mark needs a digit somewhere before it, but group sizes are not checked: "1,234"
            // and "12,34" both read as 1234.
            if (!digitsBefore) return std::nullopt;
            continue;
        }
        digitsBefore = true;
        clean += text[i];
    }
    bool digitsAfter = false;
    if (i < text.size() && text[i] == '.') {
        clean += '.';
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            digitsAfter = true;
            clean += text[i];
        }
    }
    // Digits on one side of the point are enough, so ".5" and "5." pass while "-" and "." do not.
    if (!digitsBefore && !digitsAfter) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        clean += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) clean += text[i++];
        bool exponentDigits = false;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            exponentDigits = true;
            clean += text[i];
        }
        // An 'e' without digits makes the whole text invalid; "5e" is not read as 5.
        if (!exponentDigits) return std::nullopt;
    }
    // Whatever stopped the scan early ends up here: a second point, a ',' among the decimals, or a
    // blank inside.
    if (i != text.size()) return std::nullopt;
    double value = 0;
    auto result = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    // Comes before the range test because from_chars still reports the full length when the value
    // is out of range, so "1e999" passes on to the next check.
    if (result.ptr != clean.data() + clean.size()) return std::nullopt;
    if (result.ec == std::errc::result_out_of_range) {
        // Too large is infinity and too small is zero; the C parser gives both (the text is plain ASCII).
        return std::strtod(clean.c_str(), nullptr);
    }
    if (result.ec != std::errc()) return std::nullopt;
    return value;
}

}  // namespace engine
