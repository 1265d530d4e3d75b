// A global generator for tests whose integer and float draws are scripted, and which records the
// ranges it was asked for. Installed for the life of the object; the previous generator returns after.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Random.h"

namespace foundation_test {

class ScriptedGenerator : public engine::RandomGenerator {
public:
    std::deque<int32_t> ints;
    std::deque<float> floats;
    std::vector<std::pair<int32_t, int32_t>> intCalls;

    int32_t Range(int32_t min, int32_t max) override {
        intCalls.emplace_back(min, max);
        if (min == max) return min;
        if (ints.empty()) return min;
        const int32_t value = ints.front();
        ints.pop_front();
        return value;
    }
    float Range(float min, float /*max*/) override {
        if (floats.empty()) return min;
        const float value = floats.front();
        floats.pop_front();
        return value;
    }
};

class ScopedScriptedRandom {
public:
    ScopedScriptedRandom() {
        auto generator = std::make_unique<ScriptedGenerator>();
        script_ = generator.get();
        previous_ = engine::Random::SetGlobal(std::move(generator));
    }
    ~ScopedScriptedRandom() { engine::Random::SetGlobal(std::move(previous_)); }
    ScopedScriptedRandom(const ScopedScriptedRandom&) = delete;
    ScopedScriptedRandom& operator=(const ScopedScriptedRandom&) = delete;

    ScriptedGenerator& operator*() { return *script_; }
    ScriptedGenerator* operator->() { return script_; }

private:
    ScriptedGenerator* script_;
    std::unique_ptr<engine::RandomGenerator> previous_;
};

}  // namespace foundation_test
