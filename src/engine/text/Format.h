// Composite formatting in the invariant culture: "{0}", "{1:D2}", "{0,-6:0.#}" with "{{" and "}}"
// for literal braces. With no arguments at all the text is returned as it stands, braces included,
// so a message that merely contains braces is never mistaken for a format.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/text/NumberFormat.h"

namespace engine {

// One argument of a composite format. Numbers take the item's format ("{0:0.00}"); texts, truth
// values ("True"/"False") and characters ignore it. A double prints with 15 significant digits
// and a float with 7 when no format is given ("{0}" of 4.5f is "4.5").
class FormatArg {
public:
    enum class Kind { Signed, Unsigned, Double, Float, Bool, Text, Char };

    template <class T>
    requires(std::is_integral_v<T>&& std::is_signed_v<T> && !std::is_same_v<T, char> &&
             !std::is_same_v<T, bool>) FormatArg(T value)
        : kind_(Kind::Signed), signed_(value), bits_(static_cast<int>(sizeof(T) * 8)) {}
    template <class T>
    requires(std::is_integral_v<T>&& std::is_unsigned_v<T> && !std::is_same_v<T, bool>) FormatArg(T value)
        : kind_(Kind::Unsigned), unsigned_(value), bits_(static_cast<int>(sizeof(T) * 8)) {}
    template <class E>
    requires std::is_enum_v<E> FormatArg(E value)
        : FormatArg(static_cast<std::underlying_type_t<E>>(value)) {}
    FormatArg(double value) : kind_(Kind::Double), double_(value) {}
    FormatArg(float value) : kind_(Kind::Float), float_(value) {}
    FormatArg(bool value) : kind_(Kind::Bool), bool_(value) {}
    FormatArg(char value) : kind_(Kind::Char), char_(value) {}
    FormatArg(const char* value) : kind_(Kind::Text), text_(value ? value : "") {}
    FormatArg(std::string_view value) : kind_(Kind::Text), text_(value) {}
    FormatArg(const std::string& value) : kind_(Kind::Text), text_(value) {}

    Kind GetKind() const { return kind_; }
    // The argument as text under an item format ("" for none).
    std::string ToText(std::string_view format) const;

private:
    Kind kind_;
    union {
        int64_t signed_;
        uint64_t unsigned_;
        double double_;
        float float_;
        bool bool_;
        char char_;
    };
    std::string_view text_;  // texts are borrowed for the duration of the call
    int bits_ = 64;
};

// Formats with the arguments; throws FormatError for a bad format or an index past the arguments.
std::string FormatArgs(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return std::string(format);
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatArgs(format, list);
    }
}

}  // namespace engine
