// Compose: composite formatting ("{0}", "{1:D2}") of the game's own value types on top of the
// engine's formatter: enum members print by name and objects by their own text form.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/text/EnumNames.h"
#include "engine/text/Format.h"
#include "foundation/TextForm.h"

namespace FoundationDetail {

// What one argument hands to the engine's formatter: itself when the formatter takes it, else its
// text (held by the caller's full expression).
template <class T>
decltype(auto) Formattable(const T& value) {
    using V = std::remove_cvref_t<T>;
    if constexpr (engine::NamedEnum<V>) {
        return engine::ToString(value);
    } else if constexpr (std::is_constructible_v<engine::FormatArg, const V&> && !std::is_pointer_v<V>) {
        return (value);
    } else if constexpr (std::is_same_v<V, const char*> || std::is_same_v<V, char*>) {
        return std::string_view(value ? value : "");
    } else if constexpr (PointerLike<V>) {
        return value ? ToText(*value) : std::string();
    } else {
        return ToText(value);
    }
}

// With no arguments the format is returned as it stands, braces included. A format whose items do
// not match the arguments throws engine::FormatError.
template <class... Args>
std::string Compose(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return std::string(format);
    } else {
        return engine::Format(format, Formattable(args)...);
    }
}

}  // namespace FoundationDetail
