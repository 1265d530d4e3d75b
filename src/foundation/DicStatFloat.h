// DicStatFloat<T>: stat identifiers of the enum T mapped to single-precision values; a stat never
// set reads as 0 and reading it adds it with 0, so later additions always find an entry.
#pragma once

#include <cstdint>
#include <stdexcept>

#include "engine/base/Dictionary.h"
#include "foundation/DicStatInt.h"

template <class T>
class DicStatFloat : public engine::Dictionary<T, float> {
public:
    using Base = engine::Dictionary<T, float>;

    DicStatFloat() = default;
    explicit DicStatFloat(int32_t capacity)
        : Base(capacity < 0 ? throw std::out_of_range("capacity must not be negative")
                            : static_cast<size_t>(capacity)) {}
    explicit DicStatFloat(const Base& src) : Base(src) {}

    // The stored value; a missing stat is added with 0 first (the indexer reads the same way).
    float Get(T kind) { return (*this)[kind]; }
    float Set(T kind, float value) { return Base::Set(kind, value); }
    float AddVal(T kind, float value) { return Set(kind, Get(kind) + value); }
    float SubVal(T kind, float value) { return Set(kind, Get(kind) - value); }
    // With onlyKey a missing stat is left out and 0 returned.
    float AddVal(T kind, float value, bool onlyKey) {
        if (onlyKey && !this->Contains(kind)) return 0.0f;
        return AddVal(kind, value);
    }
    float SubVal(T kind, float value, bool onlyKey) {
        if (onlyKey && !this->Contains(kind)) return 0.0f;
        return SubVal(kind, value);
    }
    // For every pair of r in order the sum (difference) is stored; stats missing here are created.
    // Passing this map itself ends the walk with engine::DictionaryChangedError.
    DicStatFloat& AddVals(const DicStatFloat& r) {
        for (const auto& [key, value] : r) {
            const float sum = value + Get(key);
            Set(key, sum);
        }
        return *this;
    }
    DicStatFloat& SubVals(const DicStatFloat& r) {
        for (const auto& [key, value] : r) {
            const float difference = Get(key) - value;
            Set(key, difference);
        }
        return *this;
    }
    DicStatFloat& AddVals(const DicStatInt<T>& r) {
        for (const auto& [key, value] : r)
            AddVal(key, static_cast<float>(value));
        return *this;
    }
    DicStatFloat& SubVals(const DicStatInt<T>& r) {
        for (const auto& [key, value] : r)
            SubVal(key, static_cast<float>(value));
        return *this;
    }
    void Print() const {}
};
