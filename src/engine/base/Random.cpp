// The range mappings of RandomGenerator and the global generator with its clock seed.
#include "engine/base/Random.h"

#include <algorithm>
#include <atomic>

#include "engine/core/DeviceClock.h"

namespace engine {
namespace {

// The largest 24-bit value: a float holds every integer up to it exactly, so dividing by it maps
// the top end to exactly 1.
constexpr float UnitSteps = 16777215.0f;

// Never destroyed, so a draw during static destruction still finds a generator.
std::unique_ptr<RandomGenerator>& GlobalSlot() {
    static auto* generator = new std::unique_ptr<RandomGenerator>(std::make_unique<RandomGenerator>());
    return *generator;
}

// Bit 32 tells that a seed is fixed; the low 32 bits hold it.
constexpr uint64_t FixedFlag = uint64_t{1} << 32;
std::atomic<uint64_t> fixedSeed{0};

}  // namespace

float RandomGenerator::Value() {
    return static_cast<float>(NextBits() >> 8) / UnitSteps;
}

float RandomGenerator::Range(float min, float max) {
    const float unit = Value();
    if (unit == 1.0f) return max;
    // In double the sum cannot overflow, and unit 0 gives min exactly.
    const double value = static_cast<double>(min) + (static_cast<double>(max) - min) * unit;
    return std::clamp(static_cast<float>(value), std::min(min, max), std::max(min, max));
}

int32_t RandomGenerator::Range(int32_t min, int32_t max) {
    if (min == max) return min;
    if (min < max) {
        const auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
        return static_cast<int32_t>(min + static_cast<int64_t>(Below(span)));
    }
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(min) - max);
    return static_cast<int32_t>(min - static_cast<int64_t>(Below(span)));
}

uint32_t RandomGenerator::Below(uint32_t span) {
    // Multiply-and-shift: the high half of bits * span is evenly spread over [0, span) once the
    // few low halves that would favour some values are drawn again.
    uint64_t product = static_cast<uint64_t>(NextBits()) * span;
    auto low = static_cast<uint32_t>(product);
    if (low < span) {
        const uint32_t threshold = static_cast<uint32_t>(-span) % span;
        while (low < threshold) {
            product = static_cast<uint64_t>(NextBits()) * span;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<uint32_t>(product >> 32);
}

glm::vec2 RandomGenerator::InsideUnitCircle() {
    for (;;) {
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        if (x * x + y * y <= 1.0f) return {x, y};
    }
}

glm::vec3 RandomGenerator::InsideUnitSphere() {
    for (;;) {
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        const float z = Range(-1.0f, 1.0f);
        if (x * x + y * y + z * z <= 1.0f) return {x, y, z};
    }
}

RandomGenerator& Random::Global() {
    return *GlobalSlot();
}

std::unique_ptr<RandomGenerator> Random::SetGlobal(std::unique_ptr<RandomGenerator> generator) {
    if (!generator) generator = std::make_unique<RandomGenerator>();
    std::swap(GlobalSlot(), generator);
    return generator;
}

uint32_t Random::ClockSeed() {
    if (std::optional<uint32_t> fixed = FixedSeed()) return *fixed;
    const DeviceClock& clock = DeviceClock::Get();
    const int64_t localMs = clock.LocalNowMs();
    const auto millisecond = static_cast<uint32_t>(((localMs % 1000) + 1000) % 1000);
    return clock.TickCount() + millisecond;
}

void Random::FixSeeds(uint32_t seed) {
    fixedSeed.store(FixedFlag | seed);
}

void Random::UnfixSeeds() {
    fixedSeed.store(0);
}

std::optional<uint32_t> Random::FixedSeed() {
    const uint64_t stored = fixedSeed.load();
    if ((stored & FixedFlag) == 0) return std::nullopt;
    return static_cast<uint32_t>(stored);
}

}  // namespace engine
