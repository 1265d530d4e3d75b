// DicT<T>: the text-keyed collection that holds most named state of the game. It walks in insertion
// order (freed places are refilled first after removals), reads with an overridable default, and
// prints as indented JSON in that order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/base/Dictionary.h"
#include "engine/io/Json.h"
#include "foundation/DicJson.h"
#include "foundation/TextForm.h"

// Marks the constructor that reads its arguments as key, value, key, value ...
struct DicArgsTag {
    explicit DicArgsTag() = default;
};
inline constexpr DicArgsTag DicArgs{};

// Every ordinary map operation comes from engine::Dictionary (Count, Contains, Find, Add, Remove,
// Clear, Keys, Values, walking). Changing the collection during a walk ends the walk with
// engine::DictionaryChangedError at its next step.
template <class T>
class DicT : public engine::Dictionary<std::string, T> {
public:
    using Base = engine::Dictionary<std::string, T>;
    using Pair = std::pair<std::string, T>;
    using Factory = std::function<T(const std::string& key)>;

    DicT() = default;
    // Room for this many entries; a negative capacity is refused with std::out_of_range.
    explicit DicT(int32_t capacity) : Base(CheckedCapacity(capacity)) {}
    // A copy of the pairs of a map, in its order.
    explicit DicT(const Base& src) : Base(src) {}
    // Key, value, key, value ...: each pair is added (a repeated key throws std::invalid_argument,
    // keeping the pairs added before); an odd last argument is ignored.
    template <class... A>
    explicit DicT(DicArgsTag, A&&... args) {
        AddArgPairs(std::forward_as_tuple(std::forward<A>(args)...),
                    std::make_index_sequence<sizeof...(A) / 2>{});
    }
    DicT(const DicT&) = default;
    DicT(DicT&&) noexcept = default;
    DicT& operator=(const DicT&) = default;
    DicT& operator=(DicT&&) noexcept = default;
    virtual ~DicT() = default;

    // The stored value; for a missing key GetDefault(key), not stored.
    T Get(std::string_view key) const {
        if (const T* stored = Base::Find(key)) return *stored;
        return GetDefault(std::string(key));
    }
    // The stored value; for a missing key GetDefault(key) is stored first.
    T& GetAdd(const std::string& key) {
        return Base::GetOrAdd(key, [&] { return GetDefault(key); });
    }
    T Get(std::string_view key, const Factory& getDefault) const {
        if (const T* stored = Base::Find(key)) return *stored;
        return getDefault(std::string(key));
    }
    T& GetAdd(const std::string& key, const Factory& getDefault) {
        return Base::GetOrAdd(key, [&] { return getDefault(key); });
    }
    // Stores the value (insert or replace) and returns the stored value.
    T& Set(const std::string& key, T value) { return Base::Set(key, std::move(value)); }
    // Clears this collection, then stores every pair of r in r's order.
    template <class Map>
    requires(!std::is_convertible_v<Map, std::string_view>) DicT& Set(const Map& r) {
        Base::Clear();
        for (const auto& [key, value] : r)
            Set(key, value);
        return *this;
    }
    // Removes the key when present; a missing key is no error.
    void RemoveSafe(std::string_view key) { Base::Remove(key); }
    // Calls action(key, value) for every entry in order, with copies: an action that changes the
    // collection ends the walk with engine::DictionaryChangedError.
    template <class Action>
    void ForEach(Action&& action) const {
        for (auto it = Base::begin(); it != Base::end(); ++it) {
            std::string key = it->first;
            T value = it->second;
            action(key, value);
        }
    }
    // The value a missing key reads as: T's zero value unless a collection overrides it.
    virtual T GetDefault(const std::string& /*key*/) const { return T{}; }
    // The first or last entry of the walk; an empty collection throws std::logic_error.
    Pair GetFirst() const {
        const auto& first = Base::First();
        return Pair(first.first, first.second);
    }
    Pair GetLast() const {
        const auto& last = Base::Last();
        return Pair(last.first, last.second);
    }

    // The collection as an object with one member per entry, in walk order.
    engine::Json ToJson() const {
        engine::Json object = engine::Json::object();
        for (const auto& [key, value] : *this)
            object[key] = FoundationDetail::ToJsonValue(value);
        return object;
    }
    // Indented JSON: two spaces a level, "key": value, "{}" when empty.
    std::string ToString() const { return engine::DumpJson(ToJson(), {.indent = 2}); }
    // Stores every member of a JSON object in text order (of repeated names the last wins).
    // Throws std::invalid_argument when the value is not an object, and nlohmann's type error when
    // a member is not a T; the collection is left unchanged then.
    void ReadJson(const engine::Json& json) {
        if (!json.is_object()) throw std::invalid_argument("a keyed collection is read from a JSON object");
        DicT read;
        for (const auto& [key, value] : json.items())
            read.Set(key, value.template get<T>());
        for (const auto& [key, value] : read)
            Set(key, value);
    }

    // A key object's own text form; an enum member's name.
    template <class K>
    static std::string ConvStr(const K& key) {
        return FoundationDetail::ToText(key);
    }

private:
    static size_t CheckedCapacity(int32_t capacity) {
        if (capacity < 0) throw std::out_of_range("capacity must not be negative");
        return static_cast<size_t>(capacity);
    }
    template <class Tuple, size_t... I>
    void AddArgPairs(Tuple&& args, std::index_sequence<I...>) {
        (AddArgPair(std::get<2 * I>(args), std::get<2 * I + 1>(args)), ...);
    }
    template <class K, class V>
    void AddArgPair(K&& key, V&& value) {
        static_assert(std::is_convertible_v<K, std::string>, "keys are texts");
        static_assert(std::is_convertible_v<V, T>, "values are of the collection's type");
        Base::Add(std::string(std::forward<K>(key)), T(std::forward<V>(value)));
    }
};

// JSON conversions of every collection of the family (DicInt, DicT<Reward>, ...).
template <class D>
requires std::is_base_of_v<DicT<typename D::mapped_type>, D>
void to_json(engine::Json& json, const D& dic) {
    json = dic.ToJson();
}

template <class D>
requires std::is_base_of_v<DicT<typename D::mapped_type>, D>
void from_json(const engine::Json& json, D& dic) {
    dic.Clear();
    dic.ReadJson(json);
}
