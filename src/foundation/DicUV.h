// DicUV<TKey, TValue>: the look-up helpers of the text-keyed collections for any key type: reads
// with an overridable default, get-add, bulk set, safe removal and indented JSON in walk order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/base/Dictionary.h"
#include "engine/io/Json.h"
#include "foundation/DicJson.h"
#include "foundation/DicT.h"
#include "foundation/TextForm.h"

// Every ordinary map operation comes from engine::Dictionary; changing the collection during a
// walk ends the walk with engine::DictionaryChangedError at its next step.
template <class TKey, class TValue, class Hash = std::hash<TKey>>
class DicUV : public engine::Dictionary<TKey, TValue, Hash> {
public:
    using Base = engine::Dictionary<TKey, TValue, Hash>;
    using Pair = std::pair<TKey, TValue>;
    using Factory = std::function<TValue(const TKey& key)>;

    DicUV() = default;
    // Room for this many entries; a negative capacity is refused with std::out_of_range.
    explicit DicUV(int32_t capacity) : Base(CheckedCapacity(capacity)) {}
    explicit DicUV(const Base& src) : Base(src) {}
    // Key, value, key, value ...: each key is taken as a TKey; a repeated key throws
    // std::invalid_argument, keeping the pairs added before; an odd last argument is ignored.
    template <class... A>
    explicit DicUV(DicArgsTag, A&&... args) {
        AddArgPairs(std::forward_as_tuple(std::forward<A>(args)...),
                    std::make_index_sequence<sizeof...(A) / 2>{});
    }
    DicUV(const DicUV&) = default;
    DicUV(DicUV&&) noexcept = default;
    DicUV& operator=(const DicUV&) = default;
    DicUV& operator=(DicUV&&) noexcept = default;
    virtual ~DicUV() = default;

    // The stored value; for a missing key GetDefault(key), not stored.
    TValue Get(const TKey& key) const {
        if (const TValue* stored = Base::Find(key)) return *stored;
        return GetDefault(key);
    }
    // The stored value; for a missing key GetDefault(key) is stored first.
    TValue& GetAdd(const TKey& key) {
        return Base::GetOrAdd(key, [&] { return GetDefault(key); });
    }
    TValue Get(const TKey& key, const Factory& getDefault) const {
        if (const TValue* stored = Base::Find(key)) return *stored;
        return getDefault(key);
    }
    TValue& GetAdd(const TKey& key, const Factory& getDefault) {
        return Base::GetOrAdd(key, [&] { return getDefault(key); });
    }
    // Stores the value (insert or replace) and returns the stored value.
    TValue& Set(const TKey& key, TValue value) { return Base::Set(key, std::move(value)); }
    // Clears this collection, then stores every pair of r in r's order.
    template <class Map>
    requires(!std::is_convertible_v<Map, TKey>) DicUV& Set(const Map& r) {
        Base::Clear();
        for (const auto& [key, value] : r)
            Set(key, value);
        return *this;
    }
    void RemoveSafe(const TKey& key) { Base::Remove(key); }
    // action(key, value) for every entry in order, with copies.
    template <class Action>
    void ForEach(Action&& action) const {
        for (auto it = Base::begin(); it != Base::end(); ++it) {
            TKey key = it->first;
            TValue value = it->second;
            action(key, value);
        }
    }
    // action(value) for every value in order, with copies.
    template <class Action>
    void ForEachValues(Action&& action) const {
        for (auto it = Base::begin(); it != Base::end(); ++it) {
            TValue value = it->second;
            action(value);
        }
    }
    // The value a missing key reads as: TValue's zero value unless a collection overrides it.
    virtual TValue GetDefault(const TKey& /*key*/) const { return TValue{}; }
    // The first or last entry of the walk; an empty collection throws std::logic_error.
    Pair GetFirst() const {
        const auto& first = Base::First();
        return Pair(first.first, first.second);
    }
    Pair GetLast() const {
        const auto& last = Base::Last();
        return Pair(last.first, last.second);
    }
    // Indented JSON: one member per entry named by the key's text form, two spaces a level.
    std::string ToString() const {
        engine::Json object = engine::Json::object();
        for (const auto& [key, value] : *this)
            object[FoundationDetail::ToText(key)] = FoundationDetail::ToJsonValue(value);
        return engine::DumpJson(object, {.indent = 2});
    }

private:
    static size_t CheckedCapacity(int32_t capacity) {
        if (capacity < 0) throw std::out_of_range("capacity must not be negative");
        return static_cast<size_t>(capacity);
    }
    template <class Tuple, size_t... I>
    void AddArgPairs(Tuple&& args, std::index_sequence<I...>) {
        (Base::Add(static_cast<TKey>(std::get<2 * I>(args)), TValue(std::get<2 * I + 1>(args))), ...);
    }
};
