// Typed event parameters as trace values.
#include "platform/EventParameter.h"

#include <cmath>

namespace platform {

// Turns a typed parameter into a JSON object for a trace. TypeName picks the label by the
// variant's position, so reordering the alternatives in the header would mislabel values, while
// ToJson reads the value by type.
const char* EventParameter::TypeName() const {
    switch (value.index()) {
        case 0:
            return "string";
        case 1:
            return "long";
        default:
            return "double";
    }
}

engine::Json EventParameter::ToJson() const {
    engine::Json json = engine::Json::object();
    json["name"] = name;
    json["type"] = TypeName();
    if (const auto* text = std::get_if<std::string>(&value)) {
        json["value"] = *text;
    } else if (const auto* integer = std::get_if<int64_t>(&value)) {
        json["value"] = *integer;
    } else {
        double number = std::get<double>(value);
        // JSON has no NaN or infinity: 2.5 is written as 2.5, NaN as null, with "type" still
        // "double".
        json["value"] = std::isfinite(number) ? engine::Json(number) : engine::Json(nullptr);
    }
    return json;
}

engine::Json ToJson(const std::vector<EventParameter>& parameters) {
    engine::Json list = engine::Json::array();
    for (const EventParameter& parameter : parameters)
        list.push_back(parameter.ToJson());
    return list;
}

}  // namespace platform
