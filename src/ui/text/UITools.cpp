// Label formats.
#include "ui/text/UITools.h"

#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"

namespace UI {

// Turns numbers, big numbers and time spans into short display labels. The methods keep no state
// and return a new string built from a fixed pattern, so they can be called in any order.
std::string UITools::ToLv(int32_t lv) {
    return engine::Format("Lv.{0}", lv);
}

std::string UITools::ToGrade(int32_t grade) {
    return engine::Format("★ {0}", grade);
}

std::string UITools::ToCnt(int32_t cur, int32_t needs) {
    return engine::Format("{0} / {1}", cur, needs);
}

std::string UITools::ToMulti(int32_t multi) {
    return engine::Format("X {0}", multi);
}

std::string UITools::ToMulti(const BigNum& mul) {
    // The test is against zero, not one: a multiplier of 0.5 still gets its label.
    if (!(mul > BigNum(0.0))) return {};
    return engine::Format("X {0}", mul.ToString());
}

std::string UITools::ToPercent(float num) {
    return engine::Format("{0:P}", num);
}

std::string UITools::ToPercentPlus(const BigNum& num) {
    return engine::Format("+{0}%", (num * BigNum(100.0)).ToString());
}

std::string UITools::ToDate(const TimeSpan& span) {
    return engine::Format("{0}D {1}h {2}m", span.Days(), span.Hours(), span.Minutes());
}

std::string UITools::ToTime(const TimeSpan& span) {
    // A span of 1 hour, 5 minutes and 7 seconds gives "5:07", the same as one without the hour.
    return engine::Format("{0:0}:{1:00}", span.Minutes(), span.Seconds());
}

std::string UITools::GetStatText(std::string_view stat, float val) {
    const std::string written = engine::FormatNumber(val, "0.0");
    // A change of exactly 0 is not below zero, so it is written as a gain, in lime.
    if (val < 0.0f) return engine::Format("{0} - {1:#.##}", stat, written);
    return engine::Format("{0} + <color=lime>{1:#.##}</color>", stat, written);
}

}  // namespace UI
