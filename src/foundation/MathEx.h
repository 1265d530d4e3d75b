// MathEx: rounding to decimals in single precision, array minimum and maximum, placement offsets,
// random points and cyclic counters.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

class MathEx {
public:
    // Rounded down (up) to aDigits decimals: floor(aValue * 10^aDigits) / 10^aDigits, in float.
    static float Floor(float aValue, int32_t aDigits);
    static float Ceil(float aValue, int32_t aDigits);
    // The largest (smallest) element; INT32_MIN (INT32_MAX) for an empty array.
    static int32_t GetMax(const std::vector<int32_t>& array);
    static int32_t GetMin(const std::vector<int32_t>& array);
    // The x offset of item myIndex of total items laid over width: item 0 sits at
    // -width/2 + width/total, the last at +width/2.
    static float GetSpreadX(int32_t total, int32_t myIndex, float width);
    // A point on the circle of radius r in the x-y plane, at an angle drawn in [0, 360] degrees.
    static glm::vec3 GetRandCirclePoint(float r);
    // A uniformly random point inside the disc of radius distance in the x-y plane (z = 0); the
    // position does not enter the result.
    static glm::vec3 RandPoint(glm::vec3 pos, float distance);
    // (value + add) modulo max with the sign of the sum; the plain sum when max is 0.
    static int32_t AddCycle(int32_t value, int32_t max, int32_t add);
};
