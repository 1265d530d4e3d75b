// How a saved part becomes JSON and back: the part's class check for Copy, the writer with or
// without nulls, and reads that fill a fresh value and keep the old one when anything is wrong.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "data/save/IUserData.h"
#include "data/save/UserData.h"
#include "engine/base/Dictionary.h"
#include "engine/core/TypeName.h"
#include "engine/io/Json.h"
#include "engine/io/JsonReader.h"
#include "engine/io/JsonWriter.h"

namespace UserData::PartJson {

// The other part as T; a part of another class throws std::invalid_argument.
template <class T>
const T& As(const IUserData& data) {
    const T* typed = dynamic_cast<const T*>(&data);
    if (typed == nullptr)
        throw std::invalid_argument("a saved part copies only a part of its own class (" +
                                    engine::TypeName<T>() + ")");
    return *typed;
}

// A text-keyed collection of the foundation (DicT, DicInt, ...) seen as the insertion-ordered map
// it is built on, which is what the JSON binding reads and writes.
template <class D>
auto& AsMap(D& dic) {
    using Map = engine::Dictionary<std::string, typename std::remove_const_t<D>::mapped_type>;
    if constexpr (std::is_const_v<D>) {
        return static_cast<const Map&>(dic);
    } else {
        return static_cast<Map&>(dic);
    }
}

template <class T>
engine::Json Write(const T& value, bool writeNulls) {
    return engine::ToJson(value, engine::JsonWriteOptions{writeNulls});
}

inline bool IsNullText(std::string_view text) {
    size_t begin = text.find_first_not_of(" \t\r\n");
    size_t end = text.find_last_not_of(" \t\r\n");
    return begin != std::string_view::npos && text.substr(begin, end - begin + 1) == "null";
}

inline void SetError(std::string* error, std::string text) {
    if (error != nullptr) *error = std::move(text);
}

// Reads a parsed JSON object into a fresh T and moves it into out when every value was right.
template <class T>
bool ReadValue(const engine::Json& json, T& out, std::string* error) {
    if (json.is_null()) {
        SetError(error, "the part is null");
        return false;
    }
    if (!json.is_object()) {
        SetError(error, std::string("the part is ") + engine::JsonReader::TypeText(json) + ", not an object");
        return false;
    }
    T fresh{};
    if (!engine::ReadJson(json, fresh, error)) return false;
    out = std::move(fresh);
    return true;
}

// The same from JSON text.
template <class T>
bool ReadText(std::string_view text, T& out, std::string* error) {
    if (IsNullText(text)) {
        SetError(error, "the part is null");
        return false;
    }
    T fresh{};
    engine::JsonReader reader;
    engine::JsonReader::TextOutcome outcome = reader.ReadText(text, fresh);
    if (outcome == engine::JsonReader::TextOutcome::Ok) {
        out = std::move(fresh);
        return true;
    }
    if (outcome == engine::JsonReader::TextOutcome::RepeatedKey) {
        // A repeated name keeps its last value: resolved through a parsed document.
        std::optional<engine::Json> json = engine::ParseJson(text, error);
        if (!json) return false;
        return ReadValue(*json, out, error);
    }
    if (outcome == engine::JsonReader::TextOutcome::NotJson && !reader.Errors().empty()) {
        SetError(error, reader.Errors()[0].message);
    } else {
        SetError(error, reader.ErrorText());
    }
    return false;
}

// The JSON side of a part that is a single record: its field list is its JSON.
template <class Derived>
class ObjectPart : public UserData {
public:
    // Copy goes to the part's own CopyFrom(const Derived&).
    void Copy(const IUserData& data) final {
        const Derived& source = As<Derived>(data);
        if (&source != this) static_cast<Derived&>(*this).CopyFrom(source);
    }
    engine::Json ToJson(bool writeNulls) const final {
        return Write(static_cast<const Derived&>(*this), writeNulls);
    }
    bool FromJson(std::string_view text, std::string* error) final {
        return ReadText(text, static_cast<Derived&>(*this), error);
    }
    bool FromJsonValue(const engine::Json& json, std::string* error) final {
        return ReadValue(json, static_cast<Derived&>(*this), error);
    }
};

}  // namespace UserData::PartJson
