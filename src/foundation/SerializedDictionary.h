// SerializedDictionary<TKey, TValue>: a map that the JSON writer and reader store through two
// parallel lists, keyData and valueData; the map's content itself is not written.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"

template <class TKey, class TValue>
class SerializedDictionary : public engine::Dictionary<TKey, TValue> {
public:
    using Base = engine::Dictionary<TKey, TValue>;

    SerializedDictionary() = default;

    // Before the object is written: the lists are refilled from the map in walk order.
    void BeforeJsonWrite() {
        keyData.clear();
        valueData.clear();
        for (const auto& [key, value] : static_cast<const Base&>(*this)) {
            keyData.push_back(key);
            valueData.push_back(value);
        }
    }
    // After the object was read: the map holds valueData[i] under keyData[i] for every index
    // both lists have; a repeated key keeps its last value.
    void AfterJsonRead() {
        Base::Clear();
        const size_t count = std::min(keyData.size(), valueData.size());
        for (size_t i = 0; i < count; ++i)
            Base::Set(keyData[i], valueData[i]);
    }

    const std::vector<TKey>& KeyData() const { return keyData; }
    const std::vector<TValue>& ValueData() const { return valueData; }

    DEEPVAULT_JSON_FIELDS(keyData, valueData)

private:
    std::vector<TKey> keyData;
    std::vector<TValue> valueData;
};
