// Seedable random generators: the global one behind engine::Random and separate RandomGenerator
// objects. The bit sequence is the 32-bit Mersenne Twister; the mapping to ranges is our own, so a
// seed gives the same draws on every machine and standard library.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <random>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// One generator. The primitives are virtual so that a test can script the draws a rule sees.
class RandomGenerator {
public:
    // The Mersenne Twister's standard default seed.
    static constexpr uint32_t DefaultSeed = 5489u;

    RandomGenerator() : RandomGenerator(DefaultSeed) {}
    explicit RandomGenerator(uint32_t seed) : bits_(seed) {}
    virtual ~RandomGenerator() = default;

    // Restarts the sequence.
    void Seed(uint32_t seed) { bits_.seed(seed); }

    // The next 32 raw bits; every draw below is built on it.
    virtual uint32_t NextBits() { return static_cast<uint32_t>(bits_()); }
    // A float in [0, 1], both ends possible (2^24 evenly spaced values, one draw).
    virtual float Value();
    // A float in [min, max], both ends possible; min > max draws from [max, min] the same way
    // (a draw of 0 gives min, of 1 gives max). Expects finite bounds.
    virtual float Range(float min, float max);
    // An int from min (included) towards max (excluded), every value equally likely; min when the
    // two are equal. With min > max the draw is over (max, min]: min stays possible, max never is.
    virtual int32_t Range(int32_t min, int32_t max);

    // A point inside or on the unit circle, evenly spread (pairs of Range(-1, 1) until one falls
    // inside, so no trigonometry enters the result).
    glm::vec2 InsideUnitCircle();
    // A point inside or on the unit sphere, drawn the same way.
    glm::vec3 InsideUnitSphere();

private:
    // A value in [0, span), span > 0, without modulo bias.
    uint32_t Below(uint32_t span);

    std::mt19937 bits_;
};

// The global generator, main thread only. It starts at RandomGenerator::DefaultSeed; the game seeds
// it once at start-up with ClockSeed().
class Random {
public:
    static void Seed(uint32_t seed) { Global().Seed(seed); }
    static float Value() { return Global().Value(); }
    static float Range(float min, float max) { return Global().Range(min, max); }
    static int32_t Range(int32_t min, int32_t max) { return Global().Range(min, max); }
    static glm::vec2 InsideUnitCircle() { return Global().InsideUnitCircle(); }
    static glm::vec3 InsideUnitSphere() { return Global().InsideUnitSphere(); }

    static RandomGenerator& Global();
    // Installs another global generator (a scripted one in tests) and returns the previous one;
    // nullptr installs a fresh generator at the default seed.
    static std::unique_ptr<RandomGenerator> SetGlobal(std::unique_ptr<RandomGenerator> generator);

    // The seed for a generator that should differ from run to run: the device clock's tick count
    // plus the millisecond part of the local time, or the fixed seed once FixSeeds was called.
    static uint32_t ClockSeed();
    // Makes every ClockSeed() return this seed (the --seed option and the test harness).
    static void FixSeeds(uint32_t seed);
    // Clock seeds come from the clock again.
    static void UnfixSeeds();
    static std::optional<uint32_t> FixedSeed();
};

}  // namespace engine
