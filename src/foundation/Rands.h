// Rands: the random draws of the game's rules (weighted picks, percent rolls, inclusive ranges),
// all from the engine's one global generator, which the application seeds once at start-up.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Random.h"

class Rands {
public:
    // A float in [min, max], both ends possible.
    static float Range(float min, float max) { return engine::Random::Range(min, max); }
    // An int in [min, max], both ends possible; min when the two are equal.
    static int32_t Range(int32_t min, int32_t max);
    // An int in [min, max - 1]; min when the two are equal.
    static int32_t RangeEx(int32_t min, int32_t max) { return engine::Random::Range(min, max); }
    // True with exactly trueWeight percent: never at 0 or less, always at 100 or more.
    static bool Percent(int32_t trueWeight) { return Range(1, 100) <= trueWeight; }
    static bool PercentF(float trueWeight) { return Range(0.0f, 100.0f) < trueWeight; }
    // An index drawn with odds weight / sum; weights of 0 are never chosen. -1 when nothing can be
    // (every weight 0, or none). A single total of 1 draws nothing.
    template <class Weights>
    static int32_t WeightedRandomIdx(const Weights& weights);
    // The element of list at WeightedRandomIdx(weights) (the two are parallel); std::out_of_range
    // when no index is chosen.
    template <class T, class Weights>
    static T WeightedRandomItem(const std::vector<T>& list, const Weights& weights) {
        const int32_t index = WeightedRandomIdx(weights);
        if (index < 0 || static_cast<size_t>(index) >= list.size()) {
            throw std::out_of_range("WeightedRandomItem: no element at index " + std::to_string(index));
        }
        return list[static_cast<size_t>(index)];
    }
    // Each element with equal odds; an empty array throws std::out_of_range.
    template <class T>
    static T PickOne(const std::vector<T>& array) {
        const int32_t index = RangeEx(0, static_cast<int32_t>(array.size()));
        if (array.empty()) throw std::out_of_range("PickOne of an empty array");
        return array[static_cast<size_t>(index)];
    }
    // Keys ascending, read as cumulative limits: r = Range(0, last key), then the value of the first
    // key >= r. An empty map throws std::logic_error.
    template <class T>
    static T Weighted(const std::map<int32_t, T>& map) {
        if (map.empty()) throw std::logic_error("Weighted of an empty map");
        const int32_t r = Range(0, map.rbegin()->first);
        return map.lower_bound(r)->second;
    }
    // Range(min, max) again until it differs from lastVal; the result is stored in lastVal. A range
    // holding nothing but lastVal stops after MaxRedraws draws with a log line.
    static int32_t UniqueRange(int32_t min, int32_t max, int32_t& lastVal);
    static int32_t UniqueRangeEx(int32_t min, int32_t max, int32_t& lastVal);
    // +1 with one chance in three, else -1.
    static int32_t GetRandDirX() { return RangeEx(0, 3) == 0 ? 1 : -1; }
    // True with one chance in three.
    static bool GetRandBool() { return RangeEx(0, 3) == 0; }
    static void SetSeed(int32_t seed) { engine::Random::Seed(static_cast<uint32_t>(seed)); }
    // A float in [0, 1], both ends possible.
    static float GetValue() { return engine::Random::Value(); }

    static constexpr int MaxRedraws = 1000;
};

template <class Weights>
int32_t Rands::WeightedRandomIdx(const Weights& weights) {
    int64_t sum = 0;
    for (const auto weight : weights)
        sum += weight;
    // The draw is over [1, sum]; the sum is kept inside the primitive's range.
    const auto top =
        static_cast<int32_t>(sum > INT32_MAX - 1 ? INT32_MAX - 1 : (sum < INT32_MIN ? INT32_MIN : sum));
    const int32_t r = top == 1 ? 1 : engine::Random::Range(1, top + 1);
    int64_t running = 0;
    int32_t index = 0;
    for (const auto weight : weights) {
        running += weight;
        if (running >= r) return index;
        ++index;
    }
    return -1;
}
