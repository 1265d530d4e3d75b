// The chapter trophies' records and scores.
#include "data/save/Trophy.h"

#include <algorithm>
#include <memory>

namespace UserData {

bool Trophy::IsReceived(int32_t index) const {
    // A missing index and a stored false both read as not taken.
    const bool* taken = receives.Find(index);
    return taken != nullptr && *taken;
}

void Trophy::AddScore(const std::string& chapterId, int32_t adder) {
    // Added in 64 bits so that the sum cannot overflow before it is clamped: 2147483647 + 1 ends
    // at 2147483647. A negative adder may take the score below 0.
    const int64_t raised = static_cast<int64_t>(score) + adder;
    const std::optional<int32_t> maxScore = MaxScore(chapterId);
    const int64_t cap = maxScore ? *maxScore : INT32_MAX;
    score = static_cast<int32_t>(std::clamp<int64_t>(raised, INT32_MIN, cap));
}

std::optional<int32_t> Trophy::MaxScore(std::string_view /*chapterId*/) {
    return std::nullopt;
}

Trophy& Trophies::GetTrophy(const std::string& chapterId) {
    Record& record = GetAdd(chapterId, [](const std::string&) { return std::make_shared<Trophy>(); });
    // An entry can exist and hold null, which GetAdd does not replace.
    if (!record) record = std::make_shared<Trophy>();
    return *record;
}

}  // namespace UserData
