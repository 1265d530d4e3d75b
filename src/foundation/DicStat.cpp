// The JSON form of stat blocks: STAT names to numbers.
#include "foundation/DicStat.h"

#include <stdexcept>

#include "foundation/Tools.h"

// Converts stat blocks to and from JSON objects, with the to_json and from_json hooks built on the
// two DicStat methods.
engine::Json DicStat::ToJson() const {
    engine::Json object = engine::Json::object();
    for (const auto& [kind, value] : *this)
        object[engine::ToString(kind)] = value;
    return object;
}

bool DicStat::FromJson(const engine::Json& json, DicStat& out, std::string* error) {
    if (!json.is_object()) {
        if (error) *error = "a stat block is a JSON object";
        return false;
    }
    bool whole = true;
    for (const auto& [name, value] : json.items()) {
        const std::optional<STAT> kind = Tools::TryToEnum<STAT>(name);
        if (!kind || !value.is_number()) {
            // Only the first bad member is reported, since whole is already false for later ones.
            if (error && whole) *error = kind ? "stat " + name + " is not a number" : "unknown stat " + name;
            whole = false;
            continue;
        }
        // Good members are stored even when others fail, and entries already in out are not
        // cleared.
        out.Set(*kind, value.get<float>());
    }
    return whole;
}

void to_json(engine::Json& json, const DicStat& stats) {
    json = stats.ToJson();
}

void from_json(const engine::Json& json, DicStat& stats) {
    // Reading into a separate block leaves stats untouched when the throw happens.
    DicStat read;
    std::string error;
    if (!DicStat::FromJson(json, read, &error)) throw std::invalid_argument(error);
    stats = read;
}
