// DicVal<T>: a DicT of numbers that can be added and subtracted key by key and collection by collection.
#pragma once

#include <string>
#include <string_view>

#include "foundation/DicT.h"

template <class T>
class DicVal : public DicT<T> {
public:
    using DicT<T>::DicT;
    using DicT<T>::Get;
    using DicT<T>::GetAdd;

    // Adds to (subtracts from) the entry and returns the new value.
    virtual T AddVal(const std::string& key, T value) = 0;
    virtual T SubVal(const std::string& key, T value) = 0;
    // False for a missing key, even when val is 0.
    virtual bool IsEqual(std::string_view key, T val) const {
        if (!this->Contains(key)) return false;
        return Get(key) == val;
    }
    T Get(std::string_view key, T defaultVal) const {
        if (const T* stored = this->Find(key)) return *stored;
        return defaultVal;
    }
    T& GetAdd(const std::string& key, T defaultVal) {
        return this->GetOrAdd(key, [&] { return defaultVal; });
    }
    virtual bool HasValue(std::string_view key) const { return this->Contains(key); }
    // Whether any key has a value, by HasValue in walk order.
    bool HasValues() const {
        if (this->Empty()) return false;
        for (const auto& entry : *this) {
            if (HasValue(entry.first)) return true;
        }
        return false;
    }
    // AddVal (SubVal) for every pair of r in order. Passing this collection itself ends the walk
    // with engine::DictionaryChangedError.
    template <class Map>
    DicVal& AddVals(const Map& r) {
        for (const auto& [key, value] : r)
            AddVal(key, value);
        return *this;
    }
    template <class Map>
    DicVal& SubVals(const Map& r) {
        for (const auto& [key, value] : r)
            SubVal(key, value);
        return *this;
    }
    // res becomes a + b (a - b) key by key.
    static void Add(DicVal& res, const DicVal& a, const DicVal& b) {
        res.Set(a);
        res.AddVals(b);
    }
    static void Sub(DicVal& res, const DicVal& a, const DicVal& b) {
        res.Set(a);
        res.SubVals(b);
    }

protected:
    // Plain two's-complement arithmetic of the value's width: sums wrap, nothing saturates.
    static T WrapAdd(T a, T b) {
        return static_cast<T>(static_cast<std::make_unsigned_t<T>>(a) +
                              static_cast<std::make_unsigned_t<T>>(b));
    }
    static T WrapSub(T a, T b) {
        return static_cast<T>(static_cast<std::make_unsigned_t<T>>(a) -
                              static_cast<std::make_unsigned_t<T>>(b));
    }
    static T WrapMul(T a, T b) {
        return static_cast<T>(static_cast<std::make_unsigned_t<T>>(a) *
                              static_cast<std::make_unsigned_t<T>>(b));
    }
};
