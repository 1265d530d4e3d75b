// CondiInfo: the condition a design-table row waits for (unlocks, tutorials, presents): a
// condition key and the total it needs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/rules/CondiKey.h"
#include "engine/io/JsonFields.h"

class CondiInfo {
public:
    std::string kind;  // a ConditionKind member name
    int32_t eventNo = 0;
    std::optional<std::string> target;  // absent for kinds without a target
    uint64_t count = 0;                 // the total the condition needs

    CondiKey GetKey() const { return CondiKey(kind, eventNo, target); }
    // All three equal the record's, texts compared exactly: an absent target matches only an
    // absent one, never an empty text (both count under the same progress key, though).
    bool IsRight(std::string_view kind, int32_t eventNo, const std::optional<std::string>& target) const {
        return this->kind == kind && this->eventNo == eventNo && this->target == target;
    }
    bool IsRight(const CondiKey& key) const { return IsRight(key.kind, key.eventNo, key.target); }

    DEEPVAULT_JSON_FIELDS(kind, eventNo, target, count)
};
