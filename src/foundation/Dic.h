// Dic: a bag of values of mixed types under text keys, with typed setters and getters. Values keep
// their exact type: an int, a long and a float stay what they were stored as, a truth value is
// stored as the int 1 or 0, texts and other objects as they are.
#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "engine/io/Json.h"
#include "engine/io/JsonReader.h"

class Dic {
public:
    Dic() = default;

    // Insert or replace. Character arrays are stored as texts.
    void Set(const std::string& key, std::any val) { _dic[key] = std::move(val); }
    void Set(const std::string& key, const char* val) { _dic[key] = std::string(val != nullptr ? val : ""); }
    // The stored object (empty for a missing key or a stored null); removed when found and
    // `remove` is set.
    std::any Get(std::string_view key, bool remove);

    void SetInt(const std::string& key, int32_t val) { Set(key, std::any(val)); }
    void SetLong(const std::string& key, int64_t val) { Set(key, std::any(val)); }
    void SetFloat(const std::string& key, float val) { Set(key, std::any(val)); }
    void SetString(const std::string& key, std::string val) { Set(key, std::any(std::move(val))); }
    void SetBool(const std::string& key, bool val) { SetInt(key, val ? 1 : 0); }

    // The reads below remove a found key before converting, when asked to, so the key is gone
    // even when the conversion then fails.

    // Any number, truth value or integer text converts (floats round to even). Throws
    // std::invalid_argument for a text that is no integer, std::out_of_range for a value beyond
    // 32 bits, std::bad_any_cast for a stored object of another kind.
    int32_t GetInt(std::string_view key, int32_t defaultVal, bool remove);
    bool GetBool(std::string_view key, bool defaultVal, bool remove) {
        return GetInt(key, defaultVal ? 1 : 0, remove) != 0;
    }
    // The stored value must be a long (an int stored by SetInt is not): else std::bad_any_cast.
    int64_t GetLong(std::string_view key, int64_t defaultVal, bool remove);
    // The stored value must be a float: else std::bad_any_cast.
    float GetFloat(std::string_view key, float defaultVal, bool remove);
    // The stored text; nullopt when the stored object is not a text.
    std::optional<std::string> GetString(std::string_view key, std::optional<std::string> defaultVal,
                                         bool remove);

    // A stored T as it is; a stored parsed JSON object read into a T by the JSON reader; else
    // nullopt (also when that read fails).
    template <class T>
    std::optional<T> GetFromJson(std::string_view key) {
        const std::any obj = Get(key, false);
        if (const T* same = std::any_cast<T>(&obj)) return *same;
        if (const auto* json = std::any_cast<engine::Json>(&obj); json != nullptr && json->is_object()) {
            T read{};
            if (engine::ReadJson(*json, read)) return read;
        }
        return std::nullopt;
    }

    bool HasKey(std::string_view key) const { return _dic.find(std::string(key)) != _dic.end(); }
    void Remove(std::string_view key) { RemoveDirect(key); }
    void RemoveAll() { _dic.clear(); }

private:
    void RemoveDirect(std::string_view key) { _dic.erase(std::string(key)); }
    // The stored object of a present key, removed first when asked; nullopt for a missing key.
    std::optional<std::any> Take(std::string_view key, bool remove);

    // Nothing walks the bag, so its order never shows.
    std::unordered_map<std::string, std::any> _dic;
};
