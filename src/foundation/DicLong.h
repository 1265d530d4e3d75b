// DicLong: text-keyed 64-bit counts, with the rules of DicInt.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/DicVal.h"

// Keeps 64-bit counts by reading the current one, combining it through the Wrap helpers and
// storing the result with Set.
class DicLong : public DicVal<int64_t> {
public:
    using DicVal<int64_t>::DicVal;

    int64_t GetDefault(const std::string& /*key*/) const override { return 0; }
    bool HasValue(std::string_view key) const override { return Get(key) > 0; }
    int64_t AddVal(const std::string& key, int64_t value) override {
        return Set(key, WrapAdd(Get(key), value));
    }
    // Taking 5 from 3 stores -2, for which HasValue then answers false.
    int64_t SubVal(const std::string& key, int64_t value) override {
        return Set(key, WrapSub(Get(key), value));
    }
};
