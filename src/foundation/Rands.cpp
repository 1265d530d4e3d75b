// Inclusive ranges and the bounded redraws of Rands.
#include "foundation/Rands.h"

#include <limits>

#include "foundation/LogEx.h"

// Builds draws with both ends included on the engine's integer draw, which leaves out its upper
// end. The redraw loop is shared: UniqueRange and UniqueRangeEx each hand DrawUnlike their own
// draw. The caller's lastVal is both the value to avoid and the place where the result is kept for
// the next call.
int32_t Rands::Range(int32_t min, int32_t max) {
    if (min == max) return min;
    if (max < std::numeric_limits<int32_t>::max()) return engine::Random::Range(min, max + 1);
    // max + 1 would overflow: draw one lower and shift up, which covers the same values.
    if (min > std::numeric_limits<int32_t>::min()) return engine::Random::Range(min - 1, max) + 1;
    // Only the full int32_t range gets here, where neither end can be shifted.
    return static_cast<int32_t>(engine::Random::Global().NextBits());
}

namespace {

template <class Draw>
int32_t DrawUnlike(int32_t min, int32_t max, int32_t& lastVal, Draw draw, const char* name) {
    int32_t value = draw(min, max);
    // The first draw counts as a try.
    for (int tries = 1; value == lastVal; ++tries) {
        if (tries >= Rands::MaxRedraws) {
            LogEx::W(Log::to, "Rands.{0}({1}, {2}) found no value other than {3}; kept it", name, min, max,
                     lastVal);
            break;
        }
        value = draw(min, max);
    }
    lastVal = value;
    return value;
}

}  // namespace

int32_t Rands::UniqueRange(int32_t min, int32_t max, int32_t& lastVal) {
    return DrawUnlike(
        min, max, lastVal, [](int32_t a, int32_t b) { return Range(a, b); }, "UniqueRange");
}

int32_t Rands::UniqueRangeEx(int32_t min, int32_t max, int32_t& lastVal) {
    return DrawUnlike(
        min, max, lastVal, [](int32_t a, int32_t b) { return RangeEx(a, b); }, "UniqueRangeEx");
}
