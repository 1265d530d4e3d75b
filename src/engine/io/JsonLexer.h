// A pull lexer over JSON text for binding without building a document first. It accepts exactly
// the JSON the document parser accepts (strict RFC 8259, a leading UTF-8 byte order mark, no
// comments, at most kJsonMaxDepth nested containers, no number beyond the double range).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/io/Json.h"

namespace engine {

// A JSON number as the document parser types it: a plain non-negative integer is unsigned, a
// plain negative one signed, anything with a fraction, an exponent or beyond 64 bits a double.
struct JsonNumber {
    enum class Kind { Signed, Unsigned, Float };
    Kind kind = Kind::Unsigned;
    int64_t signedValue = 0;
    uint64_t unsignedValue = 0;
    double floatValue = 0;

    static JsonNumber From(const Json& json);
    const char* TypeText() const {
        return kind == Kind::Float ? "a number with a fraction" : "a whole number";
    }
};

class JsonLexer {
public:
    // The kind of the next value, told by its first character.
    enum class Value { Object, Array, String, Number, True, False, Null, Invalid };

    explicit JsonLexer(std::string_view text);

    bool Failed() const { return failed_; }
    const std::string& Error() const { return error_; }
    size_t Position() const { return at_; }
    std::string_view Text() const { return text_; }
    void Fail(std::string_view message);

    // Skips blanks and tells what comes next (Invalid at the end or before a bad character).
    Value Peek();
    static const char* TypeText(Value value);

    // Each consumes one value of its kind; false (and Failed()) on bad text.
    bool ReadString(std::string& out);
    // A string that holds no escape is a view into the text; one with escapes is decoded into
    // `scratch` and the view points there.
    bool ReadStringView(std::string_view& out, std::string& scratch);
    bool ReadNumber(JsonNumber& out);
    bool ReadLiteral(Value literal);  // true, false or null
    // Validates and skips one value of any kind.
    bool SkipValue();

    // Containers: Enter consumes '{' or '[' (failing past the nesting limit); after each member
    // or element, Next says whether another follows (consuming ',') or the container ends
    // (consuming the closing bracket and leaving the level).
    bool Enter(char open);
    bool EnterEmpty(char close);  // right after Enter: consumes the closer of an empty container
    bool Next(char close, bool& more);
    bool Colon();
    // After the top-level value: only blanks may follow.
    bool Finish();

private:
    void SkipBlanks();
    bool ScanString(std::string_view& raw, bool& escaped);
    bool Decode(std::string_view raw, std::string& out);

    std::string_view text_;
    size_t at_ = 0;
    int depth_ = 0;
    bool failed_ = false;
    std::string error_;
};

}  // namespace engine
