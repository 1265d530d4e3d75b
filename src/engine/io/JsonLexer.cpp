// The pull lexer: strings with their escapes and UTF-8 checks, numbers typed like the document
// parser types them, and skipping of whole values.
#include "engine/io/JsonLexer.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>

#include "engine/text/Utf8.h"

namespace engine {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Four hex digits at `at`, or -1.
int32_t Hex4(std::string_view text, size_t at) {
    // The bounds check comes first because callers pass positions computed ahead of what they have
    // checked, so a text cut off inside an escape gives -1 rather than a read past the end.
    if (at + 4 > text.size()) return -1;
    int32_t value = 0;
    for (size_t i = 0; i < 4; ++i) {
        int digit = HexValue(text[at + i]);
        if (digit < 0) return -1;
        // Each digit shifts the earlier ones up by four bits: "00e9" runs 0, 0, 14, 14 * 16 + 9 =
        // 233. The largest result is 0xFFFF, so -1 can never be a real code.
        value = value * 16 + digit;
    }
    return value;
}

}  // namespace

// The caller must have checked that `json` is a number, since whatever is not an integer is
// fetched as a double.
JsonNumber JsonNumber::From(const Json& json) {
    JsonNumber number;
    // The unsigned test must come first: is_number_integer() is also true for unsigned values, and
    // reading one above the int64_t maximum as signed would change it.
    if (json.is_number_unsigned()) {
        number.kind = Kind::Unsigned;
        number.unsignedValue = json.get<uint64_t>();
    } else if (json.is_number_integer()) {
        number.kind = Kind::Signed;
        number.signedValue = json.get<int64_t>();
    } else {
        number.kind = Kind::Float;
        number.floatValue = json.get<double>();
    }
    return number;
}

// A byte order mark is stepped over, not cut off, so byte positions in error messages still count
// from the start of the given text. `text_` is a view, so the caller's text must outlive the lexer
// and the views it hands out.
JsonLexer::JsonLexer(std::string_view text) : text_(text) {
    if (!text_.empty() && static_cast<unsigned char>(text_[0]) == 0xEF) {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") {
            at_ = 3;
        } else {
            Fail("a byte order mark must be EF BB BF");
        }
    }
}

// The first failure wins. Callers further up may report again while they unwind, and those calls
// must not replace the message and position of the real cause. The position is `at_` at the time
// of the call, so the cursor has to stand on the offending byte.
void JsonLexer::Fail(std::string_view message) {
    if (failed_) return;
    failed_ = true;
    error_ = "not valid JSON at byte " + std::to_string(at_) + ": " + std::string(message);
}

void JsonLexer::SkipBlanks() {
    while (at_ < text_.size()) {
        char c = text_[at_];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
        ++at_;
    }
}

// Consumes blanks but not the value, leaving `at_` on its first character, where the Read methods
// and Enter expect it. The kind is only a guess from that character: "-x" is told as a Number and
// refused later by ReadNumber. After a failure it gives Invalid without moving, which stops loops
// that rely on it.
JsonLexer::Value JsonLexer::Peek() {
    if (failed_) return Value::Invalid;
    SkipBlanks();
    if (at_ >= text_.size()) return Value::Invalid;
    switch (text_[at_]) {
        case '{':
            return Value::Object;
        case '[':
            return Value::Array;
        case '"':
            return Value::String;
        case 't':
            return Value::True;
        case 'f':
            return Value::False;
        case 'n':
            return Value::Null;
        case '-':
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9':
            return Value::Number;
        default:
            return Value::Invalid;
    }
}

const char* JsonLexer::TypeText(Value value) {
    switch (value) {
        case Value::Object:
            return "an object";
        case Value::Array:
            return "a list";
        case Value::String:
            return "a text";
        case Value::Number:
            return "a number";
        case Value::True:
        case Value::False:
            return "a truth value";
        case Value::Null:
            return "null";
        default:
            return "an unknown value";
    }
}

// Checks a string and finds its end without copying. The cursor must be on the opening quote. On
// success `raw` is the text between the quotes with its escapes still in place, `escaped` tells
// whether Decode is needed, and the cursor is past the closing quote.
bool JsonLexer::ScanString(std::string_view& raw, bool& escaped) {
    ++at_;  // the opening quote
    size_t start = at_;
    escaped = false;
    const size_t size = text_.size();
    for (;;) {
        // Plain ASCII runs are the common case.
        while (at_ < size) {
            unsigned char c = static_cast<unsigned char>(text_[at_]);
            if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) break;
            ++at_;
        }
        if (at_ >= size) {
            Fail("a text is not closed");
            return false;
        }
        unsigned char c = static_cast<unsigned char>(text_[at_]);
        if (c == '"') {
            raw = text_.substr(start, at_ - start);
            ++at_;
            return true;
        }
        if (c < 0x20) {
            Fail("a control character inside a text");
            return false;
        }
        if (c >= 0x80) {
            // The whole UTF-8 sequence is checked and stepped over at once, so the loop never
            // resumes in the middle of a character. A length of 0 marks a malformed one.
            size_t length = Utf8CharLength(text_, at_);
            if (length == 0) {
                Fail("invalid UTF-8 inside a text");
                return false;
            }
            at_ += length;
            continue;
        }
        // A backslash escape.
        escaped = true;
        // A backslash as the last byte yields '\0', which falls to the default case and is
        // reported as an invalid escape.
        char kind = at_ + 1 < size ? text_[at_ + 1] : '\0';
        switch (kind) {
            case '"':
            case '\\':
            case '/':
            case 'b':
            case 'f':
            case 'n':
            case 'r':
            case 't':
                at_ += 2;
                break;
            case 'u': {
                int32_t code = Hex4(text_, at_ + 2);
                if (code < 0) {
                    Fail("\\u needs four hex digits");
                    return false;
                }
                // A low surrogate is legal only as the second half of a pair, and the branch below
                // consumes those together with their high half. One met here stands alone.
                if (code >= 0xDC00 && code <= 0xDFFF) {
                    Fail("a low surrogate without a high one");
                    return false;
                }
                if (code >= 0xD800 && code <= 0xDBFF) {
                    int32_t low = (at_ + 7 < size && text_[at_ + 6] == '\\' && text_[at_ + 7] == 'u')
                                      ? Hex4(text_, at_ + 8)
                                      : -1;
                    if (low < 0xDC00 || low > 0xDFFF) {
                        Fail("a high surrogate must be followed by a low one");
                        return false;
                    }
                    at_ += 12;
                } else {
                    at_ += 6;
                }
                break;
            }
            default:
                Fail("an invalid escape inside a text");
                return false;
        }
    }
}

// Works only on text that ScanString has accepted. It repeats none of those checks, so the
// character after a backslash, the hex digits and the low half of a pair are taken as present.
bool JsonLexer::Decode(std::string_view raw, std::string& out) {
    out.clear();
    // Decoding never lengthens the text: a six-byte escape becomes at most three bytes of UTF-8
    // and a twelve-byte pair becomes four. One reservation is therefore enough.
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        char kind = raw[++i];
        switch (kind) {
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                uint32_t code = static_cast<uint32_t>(Hex4(raw, i + 1));
                // Leaves `i` on the last hex digit, as the loop's own increment then moves to the
                // next character.
                i += 4;
                if (code >= 0xD800 && code <= 0xDBFF) {
                    // With `i` on the last digit of the high half, the backslash and 'u' are at i
                    // + 1 and i + 2, and the low digits start at i + 3.
                    uint32_t low = static_cast<uint32_t>(Hex4(raw, i + 3));
                    i += 6;
                    // Each half carries ten bits above 0x10000. For D83D and DE00: 0x10000 + (0x3D
                    // << 10) + 0x200 = 0x1F600.
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                AppendUtf8(out, static_cast<char32_t>(code));
                break;
            }
            default:
                out += kind;
                break;  // '"', '\\' and '/'
        }
    }
    return true;
}

bool JsonLexer::ReadString(std::string& out) {
    std::string_view raw;
    bool escaped = false;
    if (!ScanString(raw, escaped)) return false;
    if (!escaped) {
        out.assign(raw.data(), raw.size());
        return true;
    }
    return Decode(raw, out);
}

// The result lives as long as the lexer's text when there was no escape, but only until `scratch`
// next changes when there was one. A caller that reads on with the same scratch must copy the view
// first.
bool JsonLexer::ReadStringView(std::string_view& out, std::string& scratch) {
    std::string_view raw;
    bool escaped = false;
    if (!ScanString(raw, escaped)) return false;
    if (!escaped) {
        out = raw;
        return true;
    }
    Decode(raw, scratch);
    out = scratch;
    return true;
}

// Walks the JSON grammar by hand first, because from_chars and strtod accept forms JSON forbids.
// The conversions then run on exactly the characters that passed. `out` is written only on
// success, and only the member matching `kind` is set.
bool JsonLexer::ReadNumber(JsonNumber& out) {
    size_t start = at_;
    const size_t size = text_.size();
    auto digit = [&](size_t i) { return i < size && text_[i] >= '0' && text_[i] <= '9'; };
    bool negative = false;
    if (at_ < size && text_[at_] == '-') {
        negative = true;
        ++at_;
    }
    // A leading zero ends the integer part. For "012" the number read is 0, and the rest is
    // refused by whichever call comes next, such as Next or Finish.
    if (at_ < size && text_[at_] == '0') {
        ++at_;
    } else if (digit(at_)) {
        while (digit(at_))
            ++at_;
    } else {
        Fail("a number needs digits");
        return false;
    }
    // Stays true while the number has neither fraction nor exponent. So 100 is typed as an
    // integer, while 100.0 and 1e2 become doubles although their value is whole.
    bool plain = true;
    if (at_ < size && text_[at_] == '.') {
        ++at_;
        if (!digit(at_)) {
            Fail("a number needs digits after its decimal point");
            return false;
        }
        while (digit(at_))
            ++at_;
        plain = false;
    }
    if (at_ < size && (text_[at_] == 'e' || text_[at_] == 'E')) {
        ++at_;
        if (at_ < size && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
        if (!digit(at_)) {
            Fail("a number needs digits in its exponent");
            return false;
        }
        while (digit(at_))
            ++at_;
        plain = false;
    }
    const char* first = text_.data() + start;
    const char* last = text_.data() + at_;
    if (plain) {
        if (negative) {
            int64_t value = 0;
            // The range starts at the minus sign, so the lowest int64_t, -9223372036854775808,
            // converts without overflow. One less fails here and falls through to the double
            // conversion.
            auto result = std::from_chars(first, last, value);
            if (result.ec == std::errc() && result.ptr == last) {
                out.kind = JsonNumber::Kind::Signed;
                out.signedValue = value;
                return true;
            }
        } else {
            uint64_t value = 0;
            auto result = std::from_chars(first, last, value);
            if (result.ec == std::errc() && result.ptr == last) {
                out.kind = JsonNumber::Kind::Unsigned;
                out.unsignedValue = value;
                return true;
            }
        }
        // Beyond 64 bits: a double, as the document parser makes it.
    }
    // Correctly rounded like the document parser's strtod, so both agree on every last bit.
    double value = 0;
    auto result = std::from_chars(first, last, value);
    if (result.ec != std::errc() || result.ptr != last) {
        // Out of range: strtod gives what the document parser gets (a value below the smallest
        // normal double, or infinity, which is refused below). The decimal mark is put in the C
        // library's current form.
        std::string copy(first, last);
        const char mark = *std::localeconv()->decimal_point;
        for (char& c : copy) {
            if (c == '.') c = mark;
        }
        value = std::strtod(copy.c_str(), nullptr);
    }
    if (!std::isfinite(value)) {
        // Moves back so that the error names the start of the number and not the character after
        // it.
        at_ = start;
        Fail("a number beyond the double range");
        return false;
    }
    out.kind = JsonNumber::Kind::Float;
    out.floatValue = value;
    return true;
}

bool JsonLexer::ReadLiteral(Value literal) {
    std::string_view word = literal == Value::True ? "true" : (literal == Value::False ? "false" : "null");
    // Near the end of the text substr gives a shorter piece, which compares unequal, so a cut-off
    // "tru" fails here without reading past the end.
    if (text_.substr(at_, word.size()) != word) {
        Fail("an invalid literal");
        return false;
    }
    at_ += word.size();
    return true;
}

// Does not skip blanks, so Peek must have run before it. The depth limit also bounds the recursion
// of SkipValue, which enters a container before descending into it. The level is given back by
// EnterEmpty or Next when they consume the closer.
bool JsonLexer::Enter(char open) {
    if (depth_ >= kJsonMaxDepth) {
        Fail("nested deeper than " + std::to_string(kJsonMaxDepth) + " levels");
        return false;
    }
    if (at_ >= text_.size() || text_[at_] != open) {
        Fail(std::string("expected '") + open + "'");
        return false;
    }
    ++at_;
    ++depth_;
    return true;
}

// False is not a failure here: it means that a first member or element should follow, and nothing
// but blanks was consumed.
bool JsonLexer::EnterEmpty(char close) {
    SkipBlanks();
    if (at_ < text_.size() && text_[at_] == close) {
        ++at_;
        --depth_;
        return true;
    }
    return false;
}

// `more` is set only when the call succeeds. A comma is consumed without looking at what follows,
// so for "[1,]" this reports another element, and the next Peek finds ']' and gives Invalid.
bool JsonLexer::Next(char close, bool& more) {
    SkipBlanks();
    if (at_ < text_.size()) {
        if (text_[at_] == ',') {
            ++at_;
            more = true;
            return true;
        }
        if (text_[at_] == close) {
            ++at_;
            --depth_;
            more = false;
            return true;
        }
    }
    Fail(std::string("expected ',' or '") + close + "'");
    return false;
}

bool JsonLexer::Colon() {
    SkipBlanks();
    if (at_ < text_.size() && text_[at_] == ':') {
        ++at_;
        return true;
    }
    Fail("expected ':'");
    return false;
}

// Returns false for any earlier failure too, so its result covers the whole text.
bool JsonLexer::Finish() {
    if (failed_) return false;
    SkipBlanks();
    if (at_ != text_.size()) {
        Fail("unexpected text after the value");
        return false;
    }
    return true;
}

// Checks as strictly as a real read, since it goes through the same scanning methods, but stores
// nothing. Repeated member names within an object are not noticed here.
bool JsonLexer::SkipValue() {
    Value value = Peek();
    switch (value) {
        case Value::String: {
            std::string_view raw;
            bool escaped = false;
            return ScanString(raw, escaped);
        }
        case Value::Number: {
            JsonNumber number;
            return ReadNumber(number);
        }
        case Value::True:
        case Value::False:
        case Value::Null:
            return ReadLiteral(value);
        case Value::Array: {
            if (!Enter('[')) return false;
            if (EnterEmpty(']')) return true;
            for (bool more = true; more;) {
                if (!SkipValue() || !Next(']', more)) return false;
            }
            return true;
        }
        case Value::Object: {
            if (!Enter('{')) return false;
            if (EnterEmpty('}')) return true;
            for (bool more = true; more;) {
                if (Peek() != Value::String) {
                    Fail("expected a member name");
                    return false;
                }
                std::string_view raw;
                bool escaped = false;
                // The order follows the grammar of a member: name, colon, value, then ',' or '}'.
                // The short circuit stops at the first part that fails, which has already recorded
                // its error.
                if (!ScanString(raw, escaped) || !Colon() || !SkipValue() || !Next('}', more)) return false;
            }
            return true;
        }
        case Value::Invalid:
        default:
            // Peek has skipped the blanks, so a cursor at the end means the value is absent, not
            // malformed. If the lexer had failed earlier, Fail keeps the first message.
            Fail(at_ >= text_.size() ? "the text ends where a value should be" : "expected a value");
            return false;
    }
}

}  // namespace engine
