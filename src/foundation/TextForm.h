// ToText: the plain text form of a value as the helpers print keys and objects: texts as they
// are, True/False, integers in decimal, floats in their shortest exact form, enum members by name.
#pragma once

#include <charconv>
#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/text/EnumNames.h"

namespace FoundationDetail {

template <class T>
concept HasToStringMember = requires(const T& value) {
    { value.ToString() } -> std::convertible_to<std::string>;
};

template <class T>
std::string FloatText(T value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

template <class T>
std::string ToText(const T& value) {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, std::string>) {
        return value;
    } else if constexpr (std::is_convertible_v<const V&, std::string_view> && !std::is_pointer_v<V>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<V, const char*> || std::is_same_v<V, char*>) {
        return value ? std::string(value) : std::string();
    } else if constexpr (std::is_same_v<V, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_same_v<V, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_integral_v<V>) {
        return std::to_string(value);
    } else if constexpr (std::is_floating_point_v<V>) {
        return FloatText(value);
    } else if constexpr (engine::NamedEnum<V>) {
        return engine::ToString(value);
    } else if constexpr (std::is_enum_v<V>) {
        return std::to_string(static_cast<std::underlying_type_t<V>>(value));
    } else if constexpr (HasToStringMember<V>) {
        return value.ToString();
    } else {
        static_assert(sizeof(V) == 0, "no text form for this type");
    }
}

// Pointers and shared pointers: null, or what they point to.
template <class T>
concept PointerLike = std::is_pointer_v<std::remove_cvref_t<T>> || requires(const T& p) {
    typename std::remove_cvref_t<T>::element_type;
    {static_cast<bool>(p)};
    *p;
};

}  // namespace FoundationDetail
