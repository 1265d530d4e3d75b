// Reads JSON into bound C++ values, leniently where data is authored by hand and strictly where a
// wrong value would be silently misread:
// - a member the JSON lacks keeps the value the object already holds (its default);
// - a key the type does not know is ignored;
// - a value of the wrong type, a number out of the field's range or an enum name that names no
//   member is an error that names its JSON pointer ("/data/c01/kind: ..."). Reading goes on so all
//   errors are reported; the caller decides what a failed read means.
// - null reads as empty for texts, lists, maps, optionals and pointers, and as a default-built
//   object for a bound struct; for a number, truth value or enum it is an error. A float or double
//   also reads the texts "NaN", "Infinity" and "-Infinity", as the writer writes them.
// - enums read from their number or their member name (exact, then ignoring case, then a number
//   in text); a repeated key takes its last value.
// Two paths give the same results: Read() walks a parsed document, ReadText() binds straight from
// the text without building one (several times faster; what ReadJsonText uses).
// Reading never throws and never crashes on any input.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/Dictionary.h"
#include "engine/io/Json.h"
#include "engine/io/JsonFields.h"
#include "engine/io/JsonLexer.h"

namespace engine {

struct JsonReadOptions {
    // The data validator's extra strictness: note keys no field takes and fields no key fills.
    bool noteUnknownKeys = false;
    bool noteMissingKeys = false;
    size_t maxIssues = 64;  // further errors are counted, not kept
};

struct JsonIssue {
    std::string pointer;  // RFC 6901; "" is the whole document
    std::string message;
    std::string Text() const;  // "/data/c01/kind: ...", or "(root): ..." for the whole document
};

class JsonReader {
public:
    explicit JsonReader(JsonReadOptions options = {}) : options_(options) {}

    // Reads a parsed document into `out`; true when this call met no error.
    template <class T>
    bool Read(const Json& json, T& out) {
        size_t before = errorCount_;
        ReadValue(json, out);
        return errorCount_ == before;
    }

    // How a read from text ended.
    enum class TextOutcome { Ok, Errors, NotJson, RepeatedKey };
    // Reads JSON text into `out` without building a document. NotJson: the text is no JSON
    // (one error says where). RepeatedKey: the text repeats a key, which this path does not
    // resolve; `out` is partly read and the document path must be used on a fresh value.
    template <class T>
    TextOutcome ReadText(std::string_view text, T& out);

    bool Ok() const { return errorCount_ == 0; }
    size_t ErrorCount() const { return errorCount_; }
    const std::vector<JsonIssue>& Errors() const { return errors_; }
    const std::vector<JsonIssue>& Notes() const { return notes_; }
    // The first few errors joined with "; ", with a count of the rest.
    std::string ErrorText() const;

    // For codecs. Records an error at the current place.
    void Fail(std::string_view message);
    // Reads a member of `object` under its key; a missing member keeps `out`.
    template <class T>
    void ReadMember(const Json& object, std::string_view key, T& out) {
        if (!object.is_object()) {
            Mismatch("an object", TypeText(object));
            return;
        }
        auto found = object.find(key);
        if (found == object.end()) return;
        PushKey(key);
        ReadValue(*found, out);
        Pop();
    }
    // Reads a value at the current place.
    template <class T>
    void ReadValue(const Json& json, T& out);

    // Describes a JSON value's kind for messages ("a text", "null", ...).
    static const char* TypeText(const Json& json);

private:
    struct PathPart {
        std::string_view key;
        size_t index = 0;
        bool isIndex = false;
    };
    template <class T>
    friend struct JsonReadObjectVisitor;
    template <class T>
    friend struct JsonStreamFieldRecorder;

    void PushKey(std::string_view key) { path_.push_back({key, 0, false}); }
    void PushIndex(size_t index) { path_.push_back({{}, index, true}); }
    void Pop() { path_.pop_back(); }
    std::string Pointer() const;
    void Note(std::string message);
    void Mismatch(const char* expected, const char* found);

    // Value rules shared by both paths.
    template <class T>
    void StoreInteger(const JsonNumber& number, T& out);
    template <class T>
    void StoreFloat(const JsonNumber& number, T& out);
    template <class T>
    void StoreNonFinite(std::string_view text, T& out);
    template <class E>
    void StoreEnumNumber(const JsonNumber& number, E& out);
    template <class E>
    void StoreEnumName(std::string_view name, E& out);
    template <class K>
    bool ParseKey(std::string_view text, K& key);
    bool ReadSigned(const JsonNumber& number, int64_t low, int64_t high, int64_t& out);
    bool ReadUnsigned(const JsonNumber& number, uint64_t high, uint64_t& out);
    // A number the text wrote as a double, where a whole number in [low, high) is wanted; fails
    // (with the reason) for a fraction or a value out of range.
    bool CheckWholeDouble(double raw, double low, double high);
    bool ParseSignedText(std::string_view text, int64_t low, int64_t high, int64_t& out);
    bool ParseUnsignedText(std::string_view text, uint64_t high, uint64_t& out);

    // The document path.
    template <class T>
    void ReadObject(const Json& json, T& out);

    // The text path.
    template <class T>
    void ReadStream(T& out);
    template <class T>
    void ReadStreamObject(T& out);
    template <class T>
    void ReadStreamThroughDocument(T& out);
    // Skips a value of the wrong kind and records the mismatch.
    void StreamMismatch(const char* expected);
    // A member name; escaped names are kept for the error pointers.
    bool StreamKey(std::string_view& key);
    void RepeatedKey();
    template <class F>
    static void StreamFieldThunk(JsonReader& reader, void* field) {
        reader.ReadStream(*static_cast<F*>(field));
    }

    JsonReadOptions options_;
    std::vector<PathPart> path_;
    std::vector<JsonIssue> errors_;
    std::vector<JsonIssue> notes_;
    size_t errorCount_ = 0;
    JsonLexer* lexer_ = nullptr;
    std::string scratch_;
    std::string keyScratch_;
    std::deque<std::string> escapedKeys_;
    bool repeatedKey_ = false;
};

// A parsed document read into `out`; false on any error, with `error` (when given) set to the text.
template <class T>
bool ReadJson(const Json& json, T& out, std::string* error = nullptr) {
    JsonReader reader;
    bool ok = reader.Read(json, out);
    if (!ok && error) *error = reader.ErrorText();
    return ok;
}

// A fresh T read from JSON text; nullopt when the text is no JSON or any value is wrong, with
// `error` (when given) set to the error text.
template <class T>
std::optional<T> ReadJsonText(std::string_view text, std::string* error = nullptr) {
    std::optional<T> value(std::in_place);
    JsonReader reader;
    JsonReader::TextOutcome outcome = reader.ReadText(text, *value);
    if (outcome == JsonReader::TextOutcome::Ok) return value;
    if (outcome == JsonReader::TextOutcome::RepeatedKey) {
        // Rare in authored data: resolve the repeats through a document, on a fresh value.
        std::optional<Json> json = ParseJson(text, error);
        if (!json) return std::nullopt;
        value.emplace();
        if (ReadJson(*json, *value, error)) return value;
        return std::nullopt;
    }
    if (error)
        *error =
            outcome == JsonReader::TextOutcome::NotJson ? reader.Errors()[0].message : reader.ErrorText();
    return std::nullopt;
}

// ---- implementation ----

namespace detail {

template <class T>
concept HasAfterJsonRead = requires(T& value) {
    value.AfterJsonRead();
};

template <class T>
concept JsonThroughDocument = JsonCodecReadable<T> || std::is_same_v<T, Json>;

}  // namespace detail

template <class T>
struct JsonReadObjectVisitor {
    JsonReader& reader;
    const Json::object_t::Container& members;
    size_t cursor = 0;
    std::vector<bool>* used = nullptr;

    template <class F>
    void operator()(std::string_view name, F& field) {
        // Members usually come in field order, so the search starts after the last match.
        size_t count = members.size();
        for (size_t step = 0; step < count; ++step) {
            size_t at = cursor + step < count ? cursor + step : cursor + step - count;
            if (members[at].first != name) continue;
            cursor = at + 1;
            if (used) (*used)[at] = true;
            reader.PushKey(name);
            reader.ReadValue(members[at].second, field);
            reader.Pop();
            return;
        }
        if (reader.options_.noteMissingKeys) {
            reader.PushKey(name);
            reader.Note("missing; the default is kept");
            reader.Pop();
        }
    }
};

// The fields of a bound type as offsets into it, recorded once per type for the text path by
// visiting a default-built T. A visit that names anything outside the object (or a type that cannot
// be default-built) makes the text path read that type through a document instead.
template <class T>
struct JsonStreamFields {
    struct Field {
        std::string name;
        size_t offset = 0;
        void (*read)(JsonReader&, void*) = nullptr;
    };
    std::vector<Field> fields;
    bool usable = true;  // false when a visit names something outside the object
};

template <class T>
struct JsonStreamFieldRecorder {
    const T* probe;
    JsonStreamFields<T>* table;

    template <class F>
    void operator()(std::string_view name, F& field) {
        auto base = reinterpret_cast<std::uintptr_t>(probe);
        auto at = reinterpret_cast<std::uintptr_t>(&field);
        if (at < base || at + sizeof(F) > base + sizeof(T)) {
            table->usable = false;
            return;
        }
        table->fields.push_back(
            {std::string(name), static_cast<size_t>(at - base), &JsonReader::StreamFieldThunk<F>});
    }
};

template <class T>
const JsonStreamFields<T>& StreamFieldsOf() {
    static const JsonStreamFields<T> table = [] {
        JsonStreamFields<T> fields;
        T probe{};
        JsonStreamFieldRecorder<T> recorder{&probe, &fields};
        T::JsonFieldsOf(probe, recorder);
        return fields;
    }();
    return table;
}

// ---- value rules ----

template <class T>
void JsonReader::StoreInteger(const JsonNumber& number, T& out) {
    if constexpr (std::is_signed_v<T>) {
        int64_t value = 0;
        if (ReadSigned(number, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), value))
            out = static_cast<T>(value);
    } else {
        uint64_t value = 0;
        if (ReadUnsigned(number, std::numeric_limits<T>::max(), value)) out = static_cast<T>(value);
    }
}

template <class T>
void JsonReader::StoreFloat(const JsonNumber& number, T& out) {
    double value = number.kind == JsonNumber::Kind::Float      ? number.floatValue
                   : number.kind == JsonNumber::Kind::Unsigned ? static_cast<double>(number.unsignedValue)
                                                               : static_cast<double>(number.signedValue);
    if constexpr (sizeof(T) < sizeof(double)) {
        if (std::fabs(value) > static_cast<double>(std::numeric_limits<T>::max())) {
            Fail("number out of range");
            return;
        }
    }
    out = static_cast<T>(value);
}

// "NaN", "Infinity" and "-Infinity", which the writer uses for numbers JSON cannot hold.
template <class T>
void JsonReader::StoreNonFinite(std::string_view text, T& out) {
    if (text == "NaN") {
        out = std::numeric_limits<T>::quiet_NaN();
    } else if (text == "Infinity") {
        out = std::numeric_limits<T>::infinity();
    } else if (text == "-Infinity") {
        out = -std::numeric_limits<T>::infinity();
    } else {
        Mismatch("a number", "a text");
    }
}

template <class E>
void JsonReader::StoreEnumNumber(const JsonNumber& number, E& out) {
    using U = std::underlying_type_t<E>;
    if constexpr (std::is_signed_v<U>) {
        int64_t value = 0;
        if (ReadSigned(number, std::numeric_limits<U>::min(), std::numeric_limits<U>::max(), value))
            out = static_cast<E>(static_cast<U>(value));
    } else {
        uint64_t value = 0;
        if (ReadUnsigned(number, std::numeric_limits<U>::max(), value))
            out = static_cast<E>(static_cast<U>(value));
    }
}

template <class E>
void JsonReader::StoreEnumName(std::string_view name, E& out) {
    using U = std::underlying_type_t<E>;
    if constexpr (NamedEnum<E>) {
        if (std::optional<E> member = TryParseEnumIgnoreCase<E>(name)) {
            out = *member;
            return;
        }
    }
    if constexpr (std::is_signed_v<U>) {
        int64_t value = 0;
        if (ParseSignedText(name, std::numeric_limits<U>::min(), std::numeric_limits<U>::max(), value)) {
            out = static_cast<E>(static_cast<U>(value));
            return;
        }
    } else {
        uint64_t value = 0;
        if (ParseUnsignedText(name, std::numeric_limits<U>::max(), value)) {
            out = static_cast<E>(static_cast<U>(value));
            return;
        }
    }
    Fail("\"" + std::string(name) + "\" names no member of the enum");
}

template <class K>
bool JsonReader::ParseKey(std::string_view text, K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        key.assign(text.data(), text.size());
        return true;
    } else if constexpr (std::is_enum_v<K>) {
        using U = std::underlying_type_t<K>;
        if constexpr (NamedEnum<K>) {
            if (std::optional<K> member = TryParseEnumIgnoreCase<K>(text)) {
                key = *member;
                return true;
            }
        }
        if constexpr (std::is_signed_v<U>) {
            int64_t value = 0;
            if (ParseSignedText(text, std::numeric_limits<U>::min(), std::numeric_limits<U>::max(), value)) {
                key = static_cast<K>(static_cast<U>(value));
                return true;
            }
        } else {
            uint64_t value = 0;
            if (ParseUnsignedText(text, std::numeric_limits<U>::max(), value)) {
                key = static_cast<K>(static_cast<U>(value));
                return true;
            }
        }
        Fail("key \"" + std::string(text) + "\" names no member of the enum");
        return false;
    } else if constexpr (std::is_integral_v<K> && !std::is_same_v<K, bool>) {
        if constexpr (std::is_signed_v<K>) {
            int64_t value = 0;
            if (ParseSignedText(text, std::numeric_limits<K>::min(), std::numeric_limits<K>::max(), value)) {
                key = static_cast<K>(value);
                return true;
            }
        } else {
            uint64_t value = 0;
            if (ParseUnsignedText(text, std::numeric_limits<K>::max(), value)) {
                key = static_cast<K>(value);
                return true;
            }
        }
        Fail("key \"" + std::string(text) + "\" is not a whole number in range");
        return false;
    } else {
        static_assert(sizeof(K) == 0, "dictionary keys bind to JSON as texts, whole numbers or enums");
        return false;
    }
}

// ---- the document path ----

template <class T>
void JsonReader::ReadValue(const Json& json, T& out) {
    if constexpr (JsonCodecReadable<T>) {
        JsonCodec<T>::Read(*this, json, out);
    } else if constexpr (std::is_same_v<T, Json>) {
        out = json;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (json.is_boolean()) {
            out = json.get<bool>();
        } else {
            Mismatch("a truth value", TypeText(json));
        }
    } else if constexpr (std::is_enum_v<T>) {
        if (json.is_number()) {
            StoreEnumNumber(JsonNumber::From(json), out);
        } else if (json.is_string()) {
            StoreEnumName(json.get_ref<const std::string&>(), out);
        } else {
            Mismatch("an enum number or member name", TypeText(json));
        }
    } else if constexpr (std::is_integral_v<T>) {
        if (json.is_number()) {
            StoreInteger(JsonNumber::From(json), out);
        } else {
            Mismatch("a whole number", TypeText(json));
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (json.is_number()) {
            StoreFloat(JsonNumber::From(json), out);
        } else if (json.is_string()) {
            StoreNonFinite(json.get_ref<const std::string&>(), out);
        } else {
            Mismatch("a number", TypeText(json));
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (json.is_string()) {
            out = json.get_ref<const std::string&>();
        } else if (json.is_null()) {
            out.clear();
        } else {
            Mismatch("a text", TypeText(json));
        }
    } else if constexpr (detail::IsOptional<T>::value) {
        if (json.is_null()) {
            out.reset();
        } else {
            if (!out) out.emplace();
            ReadValue(json, *out);
        }
    } else if constexpr (detail::IsSmartPointer<T>::value) {
        using Element = typename T::element_type;
        if (json.is_null()) {
            out.reset();
        } else {
            if (!out) out = T(new Element());
            ReadValue(json, *out);
        }
    } else if constexpr (detail::IsVector<T>::value) {
        using Element = typename T::value_type;
        if (json.is_null()) {
            out.clear();
        } else if (!json.is_array()) {
            Mismatch("a list", TypeText(json));
        } else {
            out.clear();
            out.resize(json.size());
            for (size_t i = 0; i < json.size(); ++i) {
                PushIndex(i);
                if constexpr (std::is_same_v<Element, bool>) {
                    bool element = false;
                    ReadValue(json[i], element);
                    out[i] = element;
                } else {
                    ReadValue(json[i], out[i]);
                }
                Pop();
            }
        }
    } else if constexpr (detail::IsDictionary<T>::value) {
        using Key = typename T::key_type;
        if (json.is_null()) {
            out.Clear();
        } else if (!json.is_object()) {
            Mismatch("an object", TypeText(json));
        } else {
            out.Clear();
            out.Reserve(json.size());
            const auto& members =
                static_cast<const Json::object_t::Container&>(json.get_ref<const Json::object_t&>());
            for (const auto& [name, value] : members) {
                PushKey(name);
                Key key{};
                if (ParseKey(name, key)) ReadValue(value, out[key]);
                Pop();
            }
        }
    } else if constexpr (JsonObjectType<T>) {
        ReadObject(json, out);
    } else {
        static_assert(sizeof(T) == 0,
                      "this type has no JSON binding: add DEEPVAULT_JSON_FIELDS or a JsonCodec");
    }
}

template <class T>
void JsonReader::ReadObject(const Json& json, T& out) {
    if (json.is_null()) {
        if constexpr (std::is_default_constructible_v<T> && std::is_move_assignable_v<T>) {
            out = T();
        }
        return;
    }
    if (!json.is_object()) {
        Mismatch("an object", TypeText(json));
        return;
    }
    size_t before = errorCount_;
    const auto& members =
        static_cast<const Json::object_t::Container&>(json.get_ref<const Json::object_t&>());
    std::vector<bool> used;
    JsonReadObjectVisitor<T> visitor{*this, members, 0, nullptr};
    if (options_.noteUnknownKeys) {
        used.assign(members.size(), false);
        visitor.used = &used;
    }
    T::JsonFieldsOf(out, visitor);
    if (options_.noteUnknownKeys) {
        for (size_t i = 0; i < members.size(); ++i) {
            if (used[i]) continue;
            PushKey(members[i].first);
            Note("unknown key; ignored");
            Pop();
        }
    }
    if constexpr (detail::HasAfterJsonRead<T>) {
        if (errorCount_ == before) out.AfterJsonRead();
    }
}

// ---- the text path ----

template <class T>
JsonReader::TextOutcome JsonReader::ReadText(std::string_view text, T& out) {
    JsonLexer lexer(text);
    JsonLexer* previous = lexer_;
    lexer_ = &lexer;
    repeatedKey_ = false;
    size_t before = errorCount_;
    size_t notesBefore = notes_.size();
    size_t pathBefore = path_.size();
    if (!lexer.Failed()) ReadStream(out);
    if (!lexer.Failed()) lexer.Finish();
    lexer_ = previous;
    path_.resize(pathBefore);
    escapedKeys_.clear();
    if (repeatedKey_) return TextOutcome::RepeatedKey;
    if (lexer.Failed()) {
        // Text that is no JSON binds nothing reliable: its one error replaces the value errors.
        if (errors_.size() > before) errors_.resize(before);
        errorCount_ = before;
        notes_.resize(std::min(notes_.size(), notesBefore));
        ++errorCount_;
        errors_.push_back({Pointer(), lexer.Error()});
        return TextOutcome::NotJson;
    }
    return errorCount_ == before ? TextOutcome::Ok : TextOutcome::Errors;
}

template <class T>
void JsonReader::ReadStreamThroughDocument(T& out) {
    JsonLexer& lexer = *lexer_;
    lexer.Peek();
    size_t start = lexer.Position();
    // Skipping checks the whole value first, its nesting counted with the levels around it.
    if (!lexer.SkipValue()) return;
    std::optional<Json> json = ParseJson(lexer.Text().substr(start, lexer.Position() - start));
    if (!json) {
        lexer.Fail("a value the document parser refuses");
        return;
    }
    ReadValue(*json, out);
}

template <class T>
void JsonReader::ReadStream(T& out) {
    JsonLexer& lexer = *lexer_;
    if (lexer.Failed()) return;
    if constexpr (detail::JsonThroughDocument<T>) {
        ReadStreamThroughDocument(out);
    } else if constexpr (std::is_same_v<T, bool>) {
        JsonLexer::Value kind = lexer.Peek();
        if (kind == JsonLexer::Value::True || kind == JsonLexer::Value::False) {
            if (lexer.ReadLiteral(kind)) out = kind == JsonLexer::Value::True;
        } else {
            StreamMismatch("a truth value");
        }
    } else if constexpr (std::is_enum_v<T>) {
        JsonLexer::Value kind = lexer.Peek();
        if (kind == JsonLexer::Value::Number) {
            JsonNumber number;
            if (lexer.ReadNumber(number)) StoreEnumNumber(number, out);
        } else if (kind == JsonLexer::Value::String) {
            std::string_view name;
            if (lexer.ReadStringView(name, scratch_)) StoreEnumName(name, out);
        } else {
            StreamMismatch("an enum number or member name");
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        JsonLexer::Value kind = lexer.Peek();
        if (kind == JsonLexer::Value::Number) {
            JsonNumber number;
            if (lexer.ReadNumber(number)) StoreFloat(number, out);
        } else if (kind == JsonLexer::Value::String) {
            std::string_view text;
            if (lexer.ReadStringView(text, scratch_)) StoreNonFinite(text, out);
        } else {
            StreamMismatch("a number");
        }
    } else if constexpr (std::is_integral_v<T> || std::is_floating_point_v<T>) {
        if (lexer.Peek() == JsonLexer::Value::Number) {
            JsonNumber number;
            if (!lexer.ReadNumber(number)) return;
            if constexpr (std::is_integral_v<T>) {
                StoreInteger(number, out);
            } else {
                StoreFloat(number, out);
            }
        } else {
            StreamMismatch(std::is_integral_v<T> ? "a whole number" : "a number");
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        JsonLexer::Value kind = lexer.Peek();
        if (kind == JsonLexer::Value::String) {
            lexer.ReadString(out);
        } else if (kind == JsonLexer::Value::Null) {
            if (lexer.ReadLiteral(kind)) out.clear();
        } else {
            StreamMismatch("a text");
        }
    } else if constexpr (detail::IsOptional<T>::value || detail::IsSmartPointer<T>::value) {
        if (lexer.Peek() == JsonLexer::Value::Null) {
            if (lexer.ReadLiteral(JsonLexer::Value::Null)) out.reset();
        } else {
            if constexpr (detail::IsOptional<T>::value) {
                if (!out) out.emplace();
            } else {
                if (!out) out = T(new typename T::element_type());
            }
            ReadStream(*out);
        }
    } else if constexpr (detail::IsVector<T>::value) {
        using Element = typename T::value_type;
        JsonLexer::Value kind = lexer.Peek();
        if (kind == JsonLexer::Value::Null) {
            if (lexer.ReadLiteral(kind)) out.clear();
            return;
        }
        if (kind != JsonLexer::Value::Array) {
            StreamMismatch("a list");
            return;
        }
        out.clear();
        if (!lexer.Enter('[') || lexer.EnterEmpty(']')) return;
        for (bool more = true; more;) {
            PushIndex(out.size());
            if constexpr (std::is_same_v<Element, bool>) {
                bool element = false;
                ReadStream(element);
                out.push_back(element);
            } else {
                out.emplace_back();
                ReadStream(out.back());
            }
            Pop();
            if (lexer.Failed() || !lexer.Next(']', more)) return;
        }
    } else if constexpr (detail::IsDictionary<T>::value) {
        using Key = typename T::key_type;
        JsonLexer::Value kind = lexer.Peek();
        if (kind == JsonLexer::Value::Null) {
            if (lexer.ReadLiteral(kind)) out.Clear();
            return;
        }
        if (kind != JsonLexer::Value::Object) {
            StreamMismatch("an object");
            return;
        }
        out.Clear();
        if (!lexer.Enter('{') || lexer.EnterEmpty('}')) return;
        std::vector<std::string> badKeys;  // so a repeated bad key is reported once, as the document does
        for (bool more = true; more;) {
            std::string_view name;
            if (!StreamKey(name)) return;
            PushKey(name);
            Key key{};
            if (std::find(badKeys.begin(), badKeys.end(), name) != badKeys.end()) {
                RepeatedKey();
                return;
            }
            if (ParseKey(name, key)) {
                if (out.Contains(key)) {
                    RepeatedKey();
                    return;
                }
                ReadStream(out[key]);
            } else {
                badKeys.emplace_back(name);
                lexer.SkipValue();
            }
            Pop();
            if (lexer.Failed() || !lexer.Next('}', more)) return;
        }
    } else if constexpr (JsonObjectType<T>) {
        if constexpr (std::is_default_constructible_v<T>) {
            if (StreamFieldsOf<T>().usable) {
                ReadStreamObject(out);
                return;
            }
        }
        ReadStreamThroughDocument(out);
    } else {
        static_assert(sizeof(T) == 0,
                      "this type has no JSON binding: add DEEPVAULT_JSON_FIELDS or a JsonCodec");
    }
}

template <class T>
void JsonReader::ReadStreamObject(T& out) {
    JsonLexer& lexer = *lexer_;
    JsonLexer::Value kind = lexer.Peek();
    if (kind == JsonLexer::Value::Null) {
        if (lexer.ReadLiteral(kind)) {
            if constexpr (std::is_move_assignable_v<T>) out = T();
        }
        return;
    }
    if (kind != JsonLexer::Value::Object) {
        StreamMismatch("an object");
        return;
    }
    const JsonStreamFields<T>& table = StreamFieldsOf<T>();
    const size_t fieldCount = table.fields.size();
    size_t before = errorCount_;
    // Fields read so far, to find repeats and (for the validator) the fields no key filled.
    uint64_t seenSmall = 0;
    std::vector<bool> seenLarge;
    if (fieldCount > 64) seenLarge.assign(fieldCount, false);
    std::vector<std::string> unknown;
    size_t cursor = 0;
    if (!lexer.Enter('{')) return;
    if (!lexer.EnterEmpty('}')) {
        for (bool more = true; more;) {
            std::string_view name;
            if (!StreamKey(name)) return;
            size_t found = fieldCount;
            for (size_t step = 0; step < fieldCount; ++step) {
                size_t at = cursor + step < fieldCount ? cursor + step : cursor + step - fieldCount;
                if (table.fields[at].name == name) {
                    found = at;
                    break;
                }
            }
            if (found < fieldCount) {
                bool seen = fieldCount > 64 ? seenLarge[found] : ((seenSmall >> found) & 1) != 0;
                if (seen) {
                    RepeatedKey();
                    return;
                }
                if (fieldCount > 64) {
                    seenLarge[found] = true;
                } else {
                    seenSmall |= uint64_t{1} << found;
                }
                cursor = found + 1;
                PushKey(name);
                table.fields[found].read(*this, reinterpret_cast<char*>(&out) + table.fields[found].offset);
                Pop();
            } else {
                if (options_.noteUnknownKeys &&
                    std::find(unknown.begin(), unknown.end(), name) == unknown.end())
                    unknown.emplace_back(name);
                lexer.SkipValue();
            }
            if (lexer.Failed() || !lexer.Next('}', more)) return;
        }
    }
    if (options_.noteMissingKeys) {
        for (size_t i = 0; i < fieldCount; ++i) {
            bool seen = fieldCount > 64 ? seenLarge[i] : ((seenSmall >> i) & 1) != 0;
            if (seen) continue;
            PushKey(table.fields[i].name);
            Note("missing; the default is kept");
            Pop();
        }
    }
    for (const std::string& name : unknown) {
        PushKey(name);
        Note("unknown key; ignored");
        Pop();
    }
    if constexpr (detail::HasAfterJsonRead<T>) {
        if (errorCount_ == before) out.AfterJsonRead();
    }
}

}  // namespace engine
