// The copies-obtained comparer of card ids.
#include "data/rules/AscendingTotCount.h"

#include "data/save/UserDataMan.h"

AscendingTotCount& AscendingTotCount::In() {
    std::unique_ptr<AscendingTotCount>& instance = RunState<State>().instance;
    if (instance == nullptr) instance = std::make_unique<AscendingTotCount>();
    return *instance;
}

int32_t AscendingTotCount::Compare(const std::string& a, const std::string& b) const {
    const UserData::Cards* cards = UserDataMan::data().cards();
    // Without saved cards each pair compares equal, which is still a consistent order for a sort.
    if (cards == nullptr) return 0;
    const int32_t left = cards->GetTotalCount(a);
    const int32_t right = cards->GetTotalCount(b);
    // Compared rather than subtracted, so large counts cannot overflow. Totals of 2 and 5 give -1.
    return left < right ? -1 : (left > right ? 1 : 0);
}
