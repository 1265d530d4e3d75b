// Keyed curves: evaluation and reading from JSON.
#include "engine/tween/Curve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Builds lists of keys sorted by time and evaluates them as cubic pieces, with an infinite tangent
// marking a step. The constructor sorts, and the factories either go through it or, in FromJson,
// sort for themselves, because Evaluate finds its segment by binary search. Missing tangents are
// filled in only after sorting, since a slope depends on which keys end up as neighbours. FromJson
// records for each key which tangents were given, so that filling leaves those alone.
constexpr float kStep = std::numeric_limits<float>::infinity();

// Gives keys that lack tangents the slopes of the straight lines to their neighbours.
void FillLinearTangents(std::vector<CurveKey>& keys, const std::vector<bool>& hasIn,
                        const std::vector<bool>& hasOut) {
    // Needs the keys in time order and both flag lists parallel to them. The first key's in slope
    // and the last key's out slope become 0, as do slopes between keys of equal time, where the
    // division has no meaning. Keys (0, 0) and (2, 6) get the slope 3 between them.
    for (size_t i = 0; i < keys.size(); ++i) {
        if (!hasIn[i]) {
            keys[i].inTangent = 0;
            if (i > 0) {
                const float span = keys[i].time - keys[i - 1].time;
                if (span > 0) keys[i].inTangent = (keys[i].value - keys[i - 1].value) / span;
            }
        }
        if (!hasOut[i]) {
            keys[i].outTangent = 0;
            if (i + 1 < keys.size()) {
                const float span = keys[i + 1].time - keys[i].time;
                if (span > 0) keys[i].outTangent = (keys[i + 1].value - keys[i].value) / span;
            }
        }
    }
}

// A number that is not finite as a float is refused, so kStep comes only from the text "step".
// `out` may be written even when this returns false.
bool ReadTangent(const Json& value, float& out) {
    if (value.is_number()) {
        out = value.get<float>();
        return std::isfinite(out);
    }
    if (value.is_string() && value.get<std::string>() == "step") {
        out = kStep;
        return true;
    }
    return false;
}

bool Finite(const Json& value) {
    return value.is_number() && std::isfinite(value.get<double>());
}

}  // namespace

Curve::Curve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
    // The order of keys with equal times matters to Evaluate: with (0, 0), (1, 5), (1, 9), (2, 9)
    // the value nears 5 before time 1 and is 9 from time 1 on.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

Curve Curve::Linear(float time0, float value0, float time1, float value1) {
    return Polyline({{time0, value0}, {time1, value1}});
}

Curve Curve::Polyline(const std::vector<std::pair<float, float>>& points) {
    std::vector<CurveKey> keys;
    // The zero tangents are placeholders; each is overwritten below once the constructor has
    // sorted the keys.
    for (const auto& [time, value] : points)
        keys.push_back({time, value, 0, 0});
    Curve curve(std::move(keys));
    std::vector<bool> none(curve.keys_.size(), false);
    FillLinearTangents(curve.keys_, none, none);
    return curve;
}

Curve Curve::Steps(const std::vector<std::pair<float, float>>& points) {
    std::vector<CurveKey> keys;
    // Evaluate holds the left key's value when either tangent facing a segment is infinite, so
    // setting both makes each segment a step.
    for (const auto& [time, value] : points)
        keys.push_back({time, value, kStep, kStep});
    return Curve(std::move(keys));
}

std::optional<Curve> Curve::FromJson(const Json& json, std::string* error) {
    auto fail = [&](std::string text) -> std::optional<Curve> {
        if (error) *error = std::move(text);
        return std::nullopt;
    };
    const Json* list = &json;
    // The object form is unwrapped here, so both forms share the checks and the loop below.
    if (json.is_object()) {
        auto it = json.find("keys");
        if (it == json.end()) return fail("curve has no \"keys\"");
        list = &*it;
    }
    if (!list->is_array() || list->empty()) return fail("curve keys must be a non-empty array");

    std::vector<CurveKey> keys;
    std::vector<bool> hasIn;
    std::vector<bool> hasOut;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& item = (*list)[i];
        CurveKey key;
        bool in = false;
        bool out = false;
        const std::string where = "curve key " + std::to_string(i);
        if (item.is_array()) {
            // An array gives both tangents or neither; only the object form can give just one.
            if (item.size() != 2 && item.size() != 4)
                return fail(where + ": expected [time, value] or four numbers");
            if (!Finite(item[0]) || !Finite(item[1])) return fail(where + ": time and value must be numbers");
            key.time = item[0].get<float>();
            key.value = item[1].get<float>();
            if (item.size() == 4) {
                if (!ReadTangent(item[2], key.inTangent) || !ReadTangent(item[3], key.outTangent))
                    return fail(where + ": tangents must be numbers or \"step\"");
                in = out = true;
            }
        } else if (item.is_object()) {
            auto time = item.find("time");
            auto value = item.find("value");
            if (time == item.end() || value == item.end() || !Finite(*time) || !Finite(*value))
                return fail(where + ": needs numeric \"time\" and \"value\"");
            key.time = time->get<float>();
            key.value = value->get<float>();
            // The flags are kept apart for each side, so a key with only "inTangent" still gets
            // its out slope from the next key.
            if (auto it = item.find("inTangent"); it != item.end()) {
                if (!ReadTangent(*it, key.inTangent)) return fail(where + ": bad \"inTangent\"");
                in = true;
            }
            if (auto it = item.find("outTangent"); it != item.end()) {
                if (!ReadTangent(*it, key.outTangent)) return fail(where + ": bad \"outTangent\"");
                out = true;
            }
        } else {
            return fail(where + ": expected an object or an array");
        }
        keys.push_back(key);
        hasIn.push_back(in);
        hasOut.push_back(out);
    }
    // Sort with the flags kept beside their keys.
    std::vector<size_t> order(keys.size());
    // Sorting indices lets one order be applied to all three lists: times 2, 0, 1 give the order
    // 1, 2, 0.
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return keys[a].time < keys[b].time; });
    std::vector<CurveKey> sortedKeys;
    std::vector<bool> sortedIn;
    std::vector<bool> sortedOut;
    for (size_t index : order) {
        sortedKeys.push_back(keys[index]);
        sortedIn.push_back(hasIn[index]);
        sortedOut.push_back(hasOut[index]);
    }
    FillLinearTangents(sortedKeys, sortedIn, sortedOut);
    // The keys are already sorted, so they are stored directly instead of through the sorting
    // constructor.
    Curve curve;
    curve.keys_ = std::move(sortedKeys);
    return curve;
}

float Curve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // These two tests also answer for a curve with a single key, and they leave only times
    // strictly between the first and last key for the search.
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The first key after `time`; keys_ has at least two entries here.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const CurveKey& key) { return t < key.time; });
    const CurveKey& b = *next;
    const CurveKey& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    // Steps must be caught before the sum below, where an infinite slope times a zero weight would
    // give NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    // Position within the segment, 0 to 1. Tangents are slopes per unit of time, so the sum
    // multiplies them by `span` to fit this scale. With keys (0, 0) and (2, 6), both slopes 3 and
    // time 0.5, s is 0.25 and the result is 1.5, on the straight line.
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine
