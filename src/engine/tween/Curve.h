// Curve: a value over time given by keys with tangents (cubic Hermite between keys), as data files
// author them: eases for tweens, speed curves, and keyed properties of animator clips.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/io/Json.h"

namespace engine {

struct CurveKey {
    float time = 0;
    float value = 0;
    // Slopes (value per unit of time) on each side of the key. An infinite slope holds the value
    // of the key until the next one (a step).
    float inTangent = 0;
    float outTangent = 0;
};

class Curve {
public:
    Curve() = default;
    // Keys in any order; they are sorted by time (equal times keep their order).
    explicit Curve(std::vector<CurveKey> keys);

    // A straight line between two keys.
    static Curve Linear(float time0, float value0, float time1, float value1);
    // Keys without tangents joined by straight lines.
    static Curve Polyline(const std::vector<std::pair<float, float>>& points);
    // A curve with steps: each key's value holds until the next key.
    static Curve Steps(const std::vector<std::pair<float, float>>& points);

    // Reads {"keys": [...]} or a bare array of keys. A key is {"time", "value", "inTangent",
    // "outTangent"} or [time, value] or [time, value, inTangent, outTangent]; a key without tangents
    // gets the slopes of straight lines to its neighbours. The text "step" as a tangent holds the
    // value. nullopt with `error` set for anything else (no keys, a key that is not numbers).
    static std::optional<Curve> FromJson(const Json& json, std::string* error = nullptr);

    bool Empty() const { return keys_.empty(); }
    const std::vector<CurveKey>& Keys() const { return keys_; }
    float StartTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    // The value at a time; before the first key the first value, after the last key the last
    // value; 0 for an empty curve.
    float Evaluate(float time) const;

private:
    std::vector<CurveKey> keys_;
};

}  // namespace engine
