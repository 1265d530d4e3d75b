// KeyValueList<K, V>: an ordered list of key/value pairs (KeyValueData) with a linear look-up; a
// key may occur more than once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

template <class K, class V>
struct KeyValueData {
    K Key{};
    V Value{};

    KeyValueData() = default;
    KeyValueData(K k, V v) : Key(std::move(k)), Value(std::move(v)) {}
};

template <class K, class V>
class KeyValueList {
public:
    KeyValueList() = default;

    // The pair at that position; outside 0 ... Count - 1 throws std::out_of_range.
    KeyValueData<K, V>& operator[](int32_t index) { return list.at(CheckedIndex(index)); }
    const KeyValueData<K, V>& operator[](int32_t index) const { return list.at(CheckedIndex(index)); }
    void Add(K k, V v) { list.emplace_back(std::move(k), std::move(v)); }
    int32_t Count() const { return static_cast<int32_t>(list.size()); }
    // The value of the first pair whose key equals key; V's zero value when none does.
    V GetValue(const K& key) const {
        for (const auto& pair : list) {
            if (pair.Key == key) return pair.Value;
        }
        return V{};
    }

private:
    static size_t CheckedIndex(int32_t index) {
        if (index < 0)
            throw std::out_of_range(
                "Index was out of range. Must be non-negative and less than the size of the collection.");
        return static_cast<size_t>(index);
    }

    std::vector<KeyValueData<K, V>> list;
};
