// Writes bound C++ values as JSON: members in declaration order under their own names, enums as
// their numbers (as member names where they are map keys), 64-bit unsigned values exact, floats
// as the shortest text that reads back to the same float ("NaN", "Infinity" and "-Infinity" as
// texts), and null members written or left out.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/Dictionary.h"
#include "engine/io/Json.h"
#include "engine/io/JsonFields.h"

namespace engine {

struct JsonWriteOptions {
    bool writeNulls = true;  // false leaves out members whose value is null
};

struct JsonTextOptions {
    int indent = -1;  // -1 compact; else spaces per level
    bool writeNulls = true;
};

class JsonWriter {
public:
    explicit JsonWriter(JsonWriteOptions options = {}) : options_(options) {}

    const JsonWriteOptions& Options() const { return options_; }

    // `value` may be non-const so that a non-const BeforeJsonWrite hook can run.
    template <class T>
    Json Write(T& value) const;

private:
    template <class T>
    static std::string KeyText(const T& key);

    JsonWriteOptions options_;
};

template <class T>
Json ToJson(T& value, JsonWriteOptions options = {}) {
    return JsonWriter(options).Write(value);
}
template <class T>
Json ToJson(const T& value, JsonWriteOptions options = {}) {
    return JsonWriter(options).Write(value);
}

template <class T>
std::string ToJsonText(T& value, JsonTextOptions options = {}) {
    return DumpJson(JsonWriter(JsonWriteOptions{options.writeNulls}).Write(value),
                    JsonTextStyle{options.indent});
}
template <class T>
std::string ToJsonText(const T& value, JsonTextOptions options = {}) {
    return DumpJson(JsonWriter(JsonWriteOptions{options.writeNulls}).Write(value),
                    JsonTextStyle{options.indent});
}

// ---- implementation ----

namespace detail {

template <class T>
concept HasBeforeJsonWrite = requires(T& value) {
    value.BeforeJsonWrite();
};

// The double whose shortest text is the float's shortest text, so 0.1f prints as 0.1.
inline double FloatForJson(float value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer) - 1, value);
    if (result.ec != std::errc()) return static_cast<double>(value);
    *result.ptr = '\0';
    return std::strtod(buffer, nullptr);
}

template <class Members>
struct JsonWriteObjectVisitor {
    const JsonWriter& writer;
    Members& members;

    template <class F>
    void operator()(std::string_view name, F& field) {
        Json value = writer.Write(field);
        if (value.is_null() && !writer.Options().writeNulls) return;
        // Field names are unique, so the member is appended without the map's own search.
        members.emplace_back(std::string(name), std::move(value));
    }
};

}  // namespace detail

template <class T>
Json JsonWriter::Write(T& value) const {
    using Plain = std::remove_cv_t<T>;
    if constexpr (JsonCodecWritable<Plain>) {
        return JsonCodec<Plain>::Write(*this, value);
    } else if constexpr (std::is_same_v<Plain, Json>) {
        return value;
    } else if constexpr (std::is_same_v<Plain, bool>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<Plain>) {
        using U = std::underlying_type_t<Plain>;
        if constexpr (std::is_signed_v<U>) {
            return Json(static_cast<int64_t>(value));
        } else {
            return Json(static_cast<uint64_t>(value));
        }
    } else if constexpr (std::is_integral_v<Plain>) {
        if constexpr (std::is_signed_v<Plain>) {
            return Json(static_cast<int64_t>(value));
        } else {
            return Json(static_cast<uint64_t>(value));
        }
    } else if constexpr (std::is_floating_point_v<Plain>) {
        // JSON has no number for these: they are written as texts the reader takes back.
        if (std::isnan(value)) return Json("NaN");
        if (std::isinf(value)) return Json(value > 0 ? "Infinity" : "-Infinity");
        if constexpr (std::is_same_v<Plain, float>) {
            return Json(detail::FloatForJson(value));
        } else {
            return Json(static_cast<double>(value));
        }
    } else if constexpr (std::is_same_v<Plain, std::string>) {
        return Json(value);
    } else if constexpr (detail::IsOptional<Plain>::value || detail::IsSmartPointer<Plain>::value) {
        if (!value) return Json(nullptr);
        return Write(*value);
    } else if constexpr (detail::IsVector<Plain>::value) {
        Json array = Json::array();
        auto& elements = array.get_ref<Json::array_t&>();
        elements.reserve(value.size());
        if constexpr (std::is_same_v<typename Plain::value_type, bool>) {
            for (bool element : value)
                elements.emplace_back(element);
        } else {
            for (auto& element : value)
                elements.push_back(Write(element));
        }
        return array;
    } else if constexpr (detail::IsDictionary<Plain>::value) {
        Json object = Json::object();
        auto& members = static_cast<Json::object_t::Container&>(object.get_ref<Json::object_t&>());
        members.reserve(value.Count());
        for (auto& [key, element] : value) {
            Json written = Write(element);
            if (written.is_null() && !options_.writeNulls) continue;
            members.emplace_back(KeyText(key), std::move(written));
        }
        return object;
    } else if constexpr (JsonObjectType<Plain>) {
        if constexpr (detail::HasBeforeJsonWrite<T>) {
            value.BeforeJsonWrite();
        } else {
            static_assert(!detail::HasBeforeJsonWrite<Plain>,
                          "BeforeJsonWrite is not const: write this value through a non-const reference");
        }
        Json object = Json::object();
        auto& members = static_cast<Json::object_t::Container&>(object.get_ref<Json::object_t&>());
        detail::JsonWriteObjectVisitor<Json::object_t::Container> visitor{*this, members};
        Plain::JsonFieldsOf(value, visitor);
        return object;
    } else {
        static_assert(sizeof(T) == 0,
                      "this type has no JSON binding: add DEEPVAULT_JSON_FIELDS or a JsonCodec");
        return Json();
    }
}

template <class T>
std::string JsonWriter::KeyText(const T& key) {
    if constexpr (std::is_same_v<T, std::string>) {
        return key;
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (NamedEnum<T>) {
            std::string_view name = EnumName(key);
            if (!name.empty()) return std::string(name);
        }
        return std::to_string(static_cast<std::underlying_type_t<T>>(key));
    } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        return std::to_string(key);
    } else {
        static_assert(sizeof(T) == 0, "dictionary keys bind to JSON as texts, whole numbers or enums");
        return {};
    }
}

}  // namespace engine
