// CondiKey: the key of one counted condition: the kind's member name, the event number within the
// kind and the target (a stage, monster or trap id), absent for kinds without one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "data/rules/ConditionKind.h"
#include "engine/text/EnumNames.h"

struct CondiKey {
    std::string kind;
    int32_t eventNo = 0;
    std::optional<std::string> target;

    CondiKey() = default;
    CondiKey(std::string kind, int32_t eventNo, std::optional<std::string> target = std::nullopt)
        : kind(std::move(kind)), eventNo(eventNo), target(std::move(target)) {}
    CondiKey(ConditionKind kind, int32_t eventNo, std::optional<std::string> target = std::nullopt)
        : kind(engine::ToString(kind)), eventNo(eventNo), target(std::move(target)) {}

    // Exact comparison: an absent target equals only an absent one, never an empty text.
    friend bool operator==(const CondiKey& a, const CondiKey& b) = default;
};
