// DicStatInt<T>: stat identifiers of the enum T mapped to 32-bit integers; a stat never set reads
// as 0 and reading it adds it with 0.
#pragma once

#include <cstdint>
#include <stdexcept>

#include "engine/base/Dictionary.h"

template <class T>
class DicStatInt : public engine::Dictionary<T, int32_t> {
public:
    using Base = engine::Dictionary<T, int32_t>;

    DicStatInt() = default;
    explicit DicStatInt(int32_t capacity)
        : Base(capacity < 0 ? throw std::out_of_range("capacity must not be negative")
                            : static_cast<size_t>(capacity)) {}
    explicit DicStatInt(const Base& src) : Base(src) {}

    // The stored value; a missing stat is added with 0 first.
    int32_t Get(T kind) { return (*this)[kind]; }
    int32_t Set(T kind, int32_t value) { return Base::Set(kind, value); }
    int32_t AddVal(T kind, int32_t value) { return Set(kind, Wrap(int64_t{Get(kind)} + value)); }
    int32_t SubVal(T kind, int32_t value) { return Set(kind, Wrap(int64_t{Get(kind)} - value)); }
    // With onlyKey a missing stat is left out and 0 returned.
    int32_t AddVal(T kind, int32_t value, bool onlyKey) {
        if (onlyKey && !this->Contains(kind)) return 0;
        return AddVal(kind, value);
    }
    int32_t SubVal(T kind, int32_t value, bool onlyKey) {
        if (onlyKey && !this->Contains(kind)) return 0;
        return SubVal(kind, value);
    }
    // AddVal (SubVal) for every pair of r in order; passing this map itself ends the walk with
    // engine::DictionaryChangedError.
    DicStatInt& AddVals(const DicStatInt& r) {
        for (const auto& [key, value] : r)
            AddVal(key, value);
        return *this;
    }
    DicStatInt& SubVals(const DicStatInt& r) {
        for (const auto& [key, value] : r)
            SubVal(key, value);
        return *this;
    }
    void Print() const {}

private:
    static int32_t Wrap(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }
};
