// EventParameter: one named, typed parameter of an analytics-style event (text, 64-bit integer or
// double), as the analytics, social and attribution stand-ins take them.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/io/Json.h"

namespace platform {

struct EventParameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;

    static EventParameter Text(std::string name, std::string value) {
        return {std::move(name), std::move(value)};
    }
    static EventParameter Integer(std::string name, int64_t value) { return {std::move(name), value}; }
    static EventParameter Double(std::string name, double value) { return {std::move(name), value}; }

    // "string", "long" or "double".
    const char* TypeName() const;
    // {"name": ..., "type": ..., "value": ...}; a double that is not finite is written as null.
    engine::Json ToJson() const;
};

engine::Json ToJson(const std::vector<EventParameter>& parameters);

}  // namespace platform
