// UI::UITools: the fixed label formats for gold, levels, grades, counts, multipliers, percents,
// spans of time and stat changes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/BigNum.h"
#include "foundation/TimeSpan.h"

namespace UI {

class UITools {
public:
    static std::string ToGold(const BigNum& gold) { return gold.ToString(); }
    static std::string ToLv(int32_t lv);
    static std::string ToGrade(int32_t grade);
    static std::string ToCnt(int32_t cur, int32_t needs);
    static std::string ToMulti(int32_t multi);
    // Empty for a multiplier of 0 or less.
    static std::string ToMulti(const BigNum& mul);
    // The standard percent form of a fraction (0.5 is "50.00 %").
    static std::string ToPercent(float num);
    // "+<num x 100>%" in the big number's form.
    static std::string ToPercentPlus(const BigNum& num);
    // "<days>D <hours>h <minutes>m" from the span's components.
    static std::string ToDate(const TimeSpan& span);
    // "<minutes>:<seconds in two digits>" from the components: whole hours are dropped.
    static std::string ToTime(const TimeSpan& span);
    // The stat name with the change written to one decimal: "Atk + <color=lime>1.5</color>", or
    // "Atk - -1.5" for a loss (the written value keeps its sign).
    static std::string GetStatText(std::string_view stat, float val);
};

}  // namespace UI
