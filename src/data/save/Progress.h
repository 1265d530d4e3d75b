// Progress: the counted progress of every game condition, a map from a condition-key text
// "{kind}_{eventNo}_{target}" to an unsigned 64-bit count that wraps rather than fails.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/rules/CondiKey.h"
#include "data/save/PartJson.h"
#include "foundation/DicT.h"

class Progress {
public:
    DicT<uint64_t> progress;  // absent key = 0

    // The stored text of a condition key; an absent or empty target prints as nothing, so the
    // text then ends in the underscore ("PlayTime_0_").
    static std::string ConvKey(std::string_view kind, int32_t eventNo, std::string_view target = {});
    static std::string ConvKey(const CondiKey& key) {
        return ConvKey(key.kind, key.eventNo,
                       key.target ? std::string_view(*key.target) : std::string_view());
    }
    // The key of a stored text: the kind up to the first underscore, the event number up to the
    // second, the rest (underscores and all) as the target, absent when empty. A text with fewer
    // than two underscores, or whose event number is not a 32-bit integer, throws
    // std::invalid_argument.
    static CondiKey ToTuple(std::string_view key);

    // --- by key text ---
    uint64_t Set(const std::string& key, uint64_t val);
    uint64_t Get(std::string_view key) const;
    // The old count plus (minus) the amount, modulo 2^64, stored and returned.
    uint64_t Add(const std::string& key, uint64_t add);
    uint64_t Sub(const std::string& key, uint64_t sub);
    void Clear(std::string_view key) { progress.RemoveSafe(key); }
    void ClearAll() { progress.Clear(); }

    // --- by condition key ---
    uint64_t Set(const CondiKey& key, uint64_t val) { return Set(ConvKey(key), val); }
    uint64_t Get(const CondiKey& key) const { return Get(ConvKey(key)); }
    uint64_t Add(const CondiKey& key, uint64_t add) { return Add(ConvKey(key), add); }
    uint64_t Sub(const CondiKey& key, uint64_t sub) { return Sub(ConvKey(key), sub); }
    void Clear(const CondiKey& key) { Clear(ConvKey(key)); }
    uint64_t Get(std::string_view condition, int32_t eventNo, std::string_view target) const {
        return Get(ConvKey(condition, eventNo, target));
    }

    template <class Self, class Visitor>
    static void JsonFieldsOf(Self& self, Visitor& visit) {
        visit("progress", UserData::PartJson::AsMap(self.progress));
    }
};
