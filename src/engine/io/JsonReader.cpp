// The non-template parts of the JSON reader: checked number reads, pointers and messages.
#include "engine/io/JsonReader.h"

#include <charconv>

namespace engine {
namespace {

// Both powers of two are exact as doubles, while the largest int64_t and uint64_t are not and
// would round up to them. They therefore serve as exclusive upper bounds.
constexpr double kTwoTo63 = 9223372036854775808.0;
constexpr double kTwoTo64 = 18446744073709551616.0;

// The whole text as one decimal number of T's kind (keys and enum names that are numbers).
template <class T>
bool ParseWhole(std::string_view text, T& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string JsonIssue::Text() const {
    return (pointer.empty() ? std::string("(root)") : pointer) + ": " + message;
}

const char* JsonReader::TypeText(const Json& json) {
    switch (json.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::string:
            return "a text";
        case Json::value_t::boolean:
            return "a truth value";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "a whole number";
        case Json::value_t::number_float:
            return "a number with a fraction";
        default:
            return "an unknown value";
    }
}

// Builds the pointer from the current path, so keys data, c01 and index 3 give "/data/c01/3". The
// keys are views, and their text must still be alive at this point.
std::string JsonReader::Pointer() const {
    std::string pointer;
    for (const PathPart& part : path_) {
        pointer += '/';
        pointer += part.isIndex ? std::to_string(part.index) : JsonPointerEscape(part.key);
    }
    return pointer;
}

// The count grows even when the list is full, because Read and ReadText detect errors by comparing
// counts. The pointer is made into text at once, as the path is popped when reading moves on.
void JsonReader::Fail(std::string_view message) {
    ++errorCount_;
    if (errors_.size() < options_.maxIssues) errors_.push_back({Pointer(), std::string(message)});
}

// Leaves the error count alone, so a note never makes a read fail.
void JsonReader::Note(std::string message) {
    if (notes_.size() < options_.maxIssues) notes_.push_back({Pointer(), std::move(message)});
}

std::string JsonReader::ErrorText() const {
    constexpr size_t kShown = 5;
    std::string text;
    for (size_t i = 0; i < errors_.size() && i < kShown; ++i) {
        if (!text.empty()) text += "; ";
        text += errors_[i].Text();
    }
    size_t shown = std::min(errors_.size(), kShown);
    // Counts from `errorCount_`, not from the kept list: with 70 errors and 64 kept, five are
    // shown and the text ends with "(and 65 more)".
    if (errorCount_ > shown) text += " (and " + std::to_string(errorCount_ - shown) + " more)";
    return text;
}

void JsonReader::Mismatch(const char* expected, const char* found) {
    Fail(std::string("expected ") + expected + ", found " + found);
}

// Must pass before a double is cast to an integer, since casting a value outside the target's
// range is undefined behaviour. `high` is exclusive.
bool JsonReader::CheckWholeDouble(double raw, double low, double high) {
    if (!std::isfinite(raw) || raw != std::trunc(raw)) {
        Fail("expected a whole number, found a number with a fraction");
        return false;
    }
    if (raw < low || raw >= high) {
        Fail("number out of range");
        return false;
    }
    return true;
}

// Brings the three kinds of number to int64_t, then applies the field's own limits. A double such
// as 1e2 is accepted as 100, while 1.5 is refused. `out` is untouched on failure, so the field
// keeps its value.
bool JsonReader::ReadSigned(const JsonNumber& number, int64_t low, int64_t high, int64_t& out) {
    int64_t value = 0;
    switch (number.kind) {
        case JsonNumber::Kind::Signed:
            value = number.signedValue;
            break;
        case JsonNumber::Kind::Unsigned:
            // Compared as unsigned before the cast, since a value above the int64_t maximum would
            // turn negative. `high` must not be negative for this to hold.
            if (number.unsignedValue > static_cast<uint64_t>(high)) {
                Fail("number out of range");
                return false;
            }
            value = static_cast<int64_t>(number.unsignedValue);
            break;
        case JsonNumber::Kind::Float:
            if (!CheckWholeDouble(number.floatValue, -kTwoTo63, kTwoTo63)) return false;
            value = static_cast<int64_t>(number.floatValue);
            break;
    }
    if (value < low || value > high) {
        Fail("number out of range");
        return false;
    }
    out = value;
    return true;
}

bool JsonReader::ReadUnsigned(const JsonNumber& number, uint64_t high, uint64_t& out) {
    uint64_t value = 0;
    switch (number.kind) {
        case JsonNumber::Kind::Unsigned:
            value = number.unsignedValue;
            break;
        case JsonNumber::Kind::Signed:
            // Only values below zero are refused: "-0" is typed as signed with value 0 and is
            // valid for an unsigned field.
            if (number.signedValue < 0) {
                Fail("number out of range");
                return false;
            }
            value = static_cast<uint64_t>(number.signedValue);
            break;
        case JsonNumber::Kind::Float:
            if (!CheckWholeDouble(number.floatValue, 0, kTwoTo64)) return false;
            value = static_cast<uint64_t>(number.floatValue);
            break;
    }
    if (value > high) {
        Fail("number out of range");
        return false;
    }
    out = value;
    return true;
}

// Consumes the value as well as reporting it, so the stream stands after it and later members can
// still be read.
void JsonReader::StreamMismatch(const char* expected) {
    JsonLexer& lexer = *lexer_;
    JsonLexer::Value kind = lexer.Peek();
    const char* found;
    if (kind == JsonLexer::Value::Number) {
        JsonNumber number;
        // The number is read and not skipped because its kind decides the wording, which then
        // matches what TypeText says on the document path.
        if (!lexer.ReadNumber(number)) return;
        found = number.TypeText();
    } else {
        found = JsonLexer::TypeText(kind);
        // Text that is no JSON is reported by the lexer instead.
        if (!lexer.SkipValue()) return;
    }
    Mismatch(expected, found);
}

bool JsonReader::StreamKey(std::string_view& key) {
    JsonLexer& lexer = *lexer_;
    if (lexer.Peek() != JsonLexer::Value::String) {
        lexer.Fail("expected a member name");
        return false;
    }
    if (!lexer.ReadStringView(key, keyScratch_)) return false;
    // The view points into `keyScratch_` only when the name held escapes; otherwise it points into
    // the source text, which outlives the read. The copies go in a deque because adding to its end
    // never moves the earlier strings that views in the path refer to.
    if (!key.empty() && key.data() == keyScratch_.data()) {
        // Decoded from escapes: keep it where nested reads cannot overwrite it.
        escapedKeys_.push_back(keyScratch_);
        key = escapedKeys_.back();
    }
    return lexer.Colon();
}

// Failing the lexer is what stops all nested reads. The flag lets ReadText tell this from bad
// JSON, so it is set as well and checked first there.
void JsonReader::RepeatedKey() {
    repeatedKey_ = true;
    lexer_->Fail("a repeated key");
}

// Records no error itself, so that StoreEnumName and ParseKey can word their own message.
bool JsonReader::ParseSignedText(std::string_view text, int64_t low, int64_t high, int64_t& out) {
    int64_t value = 0;
    if (!ParseWhole(text, value) || value < low || value > high) return false;
    out = value;
    return true;
}

bool JsonReader::ParseUnsignedText(std::string_view text, uint64_t high, uint64_t& out) {
    uint64_t value = 0;
    if (!ParseWhole(text, value) || value > high) return false;
    out = value;
    return true;
}

}  // namespace engine
