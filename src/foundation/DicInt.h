// DicInt: text-keyed 32-bit counts; a missing key reads as 0 and only values above 0 count as having one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/DicVal.h"

class DicInt : public DicVal<int32_t> {
public:
    using DicVal<int32_t>::DicVal;

    int32_t GetDefault(const std::string& /*key*/) const override { return 0; }
    // A missing key, 0 and a negative value all count as no value.
    bool HasValue(std::string_view key) const override { return Get(key) > 0; }
    // A missing key counts as 0 and is created; the result may go below 0.
    int32_t AddVal(const std::string& key, int32_t value) override {
        return Set(key, WrapAdd(Get(key), value));
    }
    int32_t SubVal(const std::string& key, int32_t value) override {
        return Set(key, WrapSub(Get(key), value));
    }
    int32_t Multiply(const std::string& key, int32_t ratio) { return Set(key, WrapMul(Get(key), ratio)); }
    void MultiplyAll(int32_t ratio) {
        for (const std::string& key : Keys())
            Multiply(key, ratio);
    }
};
