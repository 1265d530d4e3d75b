// StringEx: the small text helpers used all over the game: localisation entry points, null-safe
// tests and fallbacks, short number labels and folder slashes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/Compose.h"
#include "foundation/TextForm.h"

class StringEx {
public:
    // --- localisation ---
    // The text of an id in the player's language, from Port<TextLookup>: until the text tables
    // install theirs the id itself is returned.
    static std::string ToLang(std::string_view id);
    static std::string ToLangSys(std::string_view id);
    // The text of an id used as a composite format ("{0}", "{1}", ...) with the values.
    template <class... Args>
    static std::string ToLangForm(std::string_view id, const Args&... args) {
        return FoundationDetail::Compose(ToLang(id), args...);
    }

    // --- tests and fallbacks: a null pointer and an empty text are the same to these ---
    static bool IsOk(const char* str) { return str != nullptr && *str != '\0'; }
    static bool IsOk(std::string_view str) { return !str.empty(); }
    static bool IsEmpty(const char* str) { return !IsOk(str); }
    static bool IsEmpty(std::string_view str) { return str.empty(); }
    // Exact equality; two nulls are equal, a null and an empty text are not.
    static bool IsEqual(const char* str1, const char* str2);
    static bool IsEqual(const char* str1, std::string_view str2) {
        return str1 != nullptr && std::string_view(str1) == str2;
    }
    static bool IsEqual(std::string_view str1, const char* str2) { return IsEqual(str2, str1); }
    static bool IsEqual(std::string_view str1, std::string_view str2) { return str1 == str2; }
    template <class A, class B>
    static bool NotEqual(const A& str1, const B& str2) {
        return !IsEqual(str1, str2);
    }
    static std::string GetSafe(const char* str) { return str ? std::string(str) : std::string(); }
    static std::string GetSafe(std::string_view str) { return std::string(str); }
    static std::string GetSafe(const char* str, std::string_view defaultStr) {
        return IsOk(str) ? std::string(str) : std::string(defaultStr);
    }
    static std::string GetSafe(std::string_view str, std::string_view defaultStr) {
        return std::string(str.empty() ? defaultStr : str);
    }
    // The object's own text form, or "NULL" for a null pointer.
    template <class T>
    static std::string ToSafeStr(const T& obj) {
        if constexpr (FoundationDetail::PointerLike<T>) {
            if (!obj) return "NULL";
            return ToSafeStr(*obj);
        } else {
            return FoundationDetail::ToText(obj);
        }
    }
    // How many "{...}" runs the text holds: each shortest run from an opening brace to the next
    // closing brace on the same line counts once.
    static int32_t GetParamCount(std::string_view val);

    // --- numbers and labels ---
    static int32_t Sign(int32_t value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }
    // -1, 0 or 1; 0 also for NaN.
    static float Sign(float value) { return value < 0 ? -1.0f : (value > 0 ? 1.0f : 0.0f); }
    static std::string ToLv(int32_t value) { return "Lv." + std::to_string(value); }
    static std::string ToX(int32_t value) { return "x" + std::to_string(value); }
    // A negative number keeps its own sign after the label's: +-2, --2.
    static std::string ToPlus(int32_t value) { return "+" + std::to_string(value); }
    static std::string ToMinus(int32_t value) { return "-" + std::to_string(value); }
    // "100%" from 1 up; else the value times 100 in single precision, rounded up: 0.3 gives 31%.
    static std::string ToPercent(float val);

    // --- folder paths ---
    static std::string AddSlash(std::string_view path);
    static std::string RemoveSlash(std::string_view path);
};
