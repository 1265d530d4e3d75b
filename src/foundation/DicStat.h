// DicStat: the stat block of units, cards, traps and research, STAT -> single-precision value. A
// stat never set reads as 0 and reading it adds it with 0. In the design tables it is a JSON object
// whose member names are STAT names.
#pragma once

#include <cstdint>
#include <string>

#include "engine/io/Json.h"
#include "foundation/DicStatFloat.h"
#include "foundation/STAT.h"

class DicStat : public DicStatFloat<STAT> {
public:
    DicStat() = default;
    explicit DicStat(int32_t capacity) : DicStatFloat<STAT>(capacity) {}
    explicit DicStat(const Base& src) : DicStatFloat<STAT>(src) {}
    DicStat(const DicStat&) = default;
    DicStat& operator=(const DicStat&) = default;

    // Every stat of the sequence with 0, in sequence order; a stat named twice throws
    // std::invalid_argument.
    template <class Sequence>
    static DicStat Generate(const Sequence& collection) {
        int32_t count = 0;
        for (const auto& kind : collection) {
            (void)kind;
            ++count;
        }
        DicStat made(count);
        for (const auto& kind : collection)
            made.Add(kind, 0.0f);
        return made;
    }

    DicStat& AddVals(const DicStat& r) {
        DicStatFloat<STAT>::AddVals(r);
        return *this;
    }
    DicStat& SubVals(const DicStat& r) {
        DicStatFloat<STAT>::SubVals(r);
        return *this;
    }

    // Members by STAT name, in walk order.
    engine::Json ToJson() const;
    // Reads an object of STAT names (or numbers) to numbers. A member whose name is no STAT, or
    // whose value is no number, is left out and named in `error` (when given); false then.
    static bool FromJson(const engine::Json& json, DicStat& out, std::string* error = nullptr);
};

void to_json(engine::Json& json, const DicStat& stats);
// Throws std::invalid_argument on the first member FromJson would leave out.
void from_json(const engine::Json& json, DicStat& stats);
