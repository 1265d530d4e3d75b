// Member-name tables for enums whose names are data (JSON values and keys, progress keys):
// DEEPVAULT_ENUM_NAMES(Kind, None, Gold, Gem) next to the enum, then ToString / TryParse.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// Applies M(x) to each further argument (up to a few hundred).
#define DEEPVAULT_PARENS ()
#define DEEPVAULT_EXPAND(...) \
    DEEPVAULT_EXPAND4(DEEPVAULT_EXPAND4(DEEPVAULT_EXPAND4(DEEPVAULT_EXPAND4(__VA_ARGS__))))
#define DEEPVAULT_EXPAND4(...) \
    DEEPVAULT_EXPAND3(DEEPVAULT_EXPAND3(DEEPVAULT_EXPAND3(DEEPVAULT_EXPAND3(__VA_ARGS__))))
#define DEEPVAULT_EXPAND3(...) \
    DEEPVAULT_EXPAND2(DEEPVAULT_EXPAND2(DEEPVAULT_EXPAND2(DEEPVAULT_EXPAND2(__VA_ARGS__))))
#define DEEPVAULT_EXPAND2(...) \
    DEEPVAULT_EXPAND1(DEEPVAULT_EXPAND1(DEEPVAULT_EXPAND1(DEEPVAULT_EXPAND1(__VA_ARGS__))))
#define DEEPVAULT_EXPAND1(...) __VA_ARGS__
#define DEEPVAULT_FOR_EACH(M, ...) __VA_OPT__(DEEPVAULT_EXPAND(DEEPVAULT_FOR_EACH_STEP(M, __VA_ARGS__)))
#define DEEPVAULT_FOR_EACH_STEP(M, a, ...) \
    M(a) __VA_OPT__(DEEPVAULT_FOR_EACH_AGAIN DEEPVAULT_PARENS(M, __VA_ARGS__))
#define DEEPVAULT_FOR_EACH_AGAIN() DEEPVAULT_FOR_EACH_STEP

// Declares the name table of `Type` (write it in the enum's namespace, after the enum; an enum
// nested in a class takes the class-qualified name: DEEPVAULT_ENUM_NAMES(Card::Kind, A, B)).
// Members not listed have no name: they print as their number and never parse from a name.
#define DEEPVAULT_ENUM_NAME_ENTRY(member) {Type_::member, #member},
#define DEEPVAULT_ENUM_NAMES(Type, ...)                                    \
    [[maybe_unused]] inline constexpr auto DeepvaultEnumNameTable(Type) {  \
        using Type_ = Type;                                                \
        return std::to_array<std::pair<Type_, std::string_view>>(          \
            {DEEPVAULT_FOR_EACH(DEEPVAULT_ENUM_NAME_ENTRY, __VA_ARGS__)}); \
    }

// The same, inside the class that declares a nested enum (found through that class).
#define DEEPVAULT_ENUM_NAMES_IN_CLASS(Type, ...)                           \
    [[maybe_unused]] friend constexpr auto DeepvaultEnumNameTable(Type) {  \
        using Type_ = Type;                                                \
        return std::to_array<std::pair<Type_, std::string_view>>(          \
            {DEEPVAULT_FOR_EACH(DEEPVAULT_ENUM_NAME_ENTRY, __VA_ARGS__)}); \
    }

namespace engine {

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    DeepvaultEnumNameTable(e);
};

// The (member, name) pairs in declaration order.
template <NamedEnum E>
constexpr auto EnumNames() {
    return DeepvaultEnumNameTable(E{});
}

// The member's name; empty for a value that is no listed member.
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
    for (const auto& [member, name] : EnumNames<E>()) {
        if (member == value) return name;
    }
    return {};
}

// The member's name, or the number as text for a value that is no listed member.
template <NamedEnum E>
std::string ToString(E value) {
    std::string_view name = EnumName(value);
    if (!name.empty()) return std::string(name);
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

// The member of an exact (case-sensitive) name.
template <NamedEnum E>
constexpr std::optional<E> TryParseEnum(std::string_view name) {
    for (const auto& [member, memberName] : EnumNames<E>()) {
        if (memberName == name) return member;
    }
    return std::nullopt;
}

// The exact name first, then the name compared without ASCII case.
template <NamedEnum E>
constexpr std::optional<E> TryParseEnumIgnoreCase(std::string_view name) {
    if (auto exact = TryParseEnum<E>(name)) return exact;
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    for (const auto& [member, memberName] : EnumNames<E>()) {
        if (memberName.size() != name.size()) continue;
        bool same = true;
        for (size_t i = 0; i < name.size() && same; ++i)
            same = lower(memberName[i]) == lower(name[i]);
        if (same) return member;
    }
    return std::nullopt;
}

template <NamedEnum E>
constexpr bool IsEnumMember(E value) {
    return !EnumName(value).empty();
}

}  // namespace engine
