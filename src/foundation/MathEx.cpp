// Single-precision rounding and placement helpers.
#include "foundation/MathEx.h"

#include <cmath>
#include <limits>

#include "engine/base/Random.h"
#include "foundation/Rands.h"

namespace {

// The power is taken in double and then narrowed to float. Negative digits give a fraction, so -1
// yields about 0.1 and the callers round to tens.
float PowerOfTen(int32_t digits) {
    return static_cast<float>(std::pow(10.0, static_cast<double>(digits)));
}

}  // namespace

// Rounds toward minus infinity: with one digit, 1.27 becomes 12.7, 12, then 1.2, while -1.27 ends
// at -1.3.
float MathEx::Floor(float aValue, int32_t aDigits) {
    const float p = PowerOfTen(aDigits);
    const float scaled = aValue * p;
    return std::floor(scaled) / p;
}

float MathEx::Ceil(float aValue, int32_t aDigits) {
    const float p = PowerOfTen(aDigits);
    const float scaled = aValue * p;
    return std::ceil(scaled) / p;
}

int32_t MathEx::GetMax(const std::vector<int32_t>& array) {
    // Starting from the lowest value lets the first element replace it or equal it.
    int32_t best = std::numeric_limits<int32_t>::min();
    for (int32_t value : array)
        best = value > best ? value : best;
    return best;
}

int32_t MathEx::GetMin(const std::vector<int32_t>& array) {
    int32_t best = std::numeric_limits<int32_t>::max();
    for (int32_t value : array)
        best = value < best ? value : best;
    return best;
}

float MathEx::GetSpreadX(int32_t total, int32_t myIndex, float width) {
    // With total 4 and width 8 the step is 2, so index 0 lands at -2 and index 3 at 4. The total
    // must not be zero.
    const float step = width / static_cast<float>(total);
    return step * static_cast<float>(myIndex + 1) - width / 2.0f;
}

glm::vec3 MathEx::GetRandCirclePoint(float r) {
    const float degrees = Rands::Range(0.0f, 360.0f);
    const float radians = degrees * (3.14159265358979f / 180.0f);
    return {std::cos(radians) * r, std::sin(radians) * r, 0.0f};
}

glm::vec3 MathEx::RandPoint(glm::vec3 /*pos*/, float distance) {
    const glm::vec2 unit = engine::Random::InsideUnitCircle();
    return {unit.x * distance, unit.y * distance, 0.0f};
}

int32_t MathEx::AddCycle(int32_t value, int32_t max, int32_t add) {
    // Summed in 64 bits so that two large values cannot overflow before the modulo.
    const int64_t sum = int64_t{value} + add;
    // Integer modulo by zero is undefined, so zero means no wrapping. Otherwise 4 plus 3 with max
    // 5 gives 2, and 1 minus 3 gives -2.
    if (max == 0) return static_cast<int32_t>(sum);
    return static_cast<int32_t>(sum % max);
}
