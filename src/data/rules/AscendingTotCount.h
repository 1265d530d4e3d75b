// AscendingTotCount: orders card ids by the copies ever obtained, fewest first; the card picks use
// it to favour cards the player has seen least.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/RunState.h"

class AscendingTotCount {
public:
    // The shared comparer, made at first use.
    static AscendingTotCount& In();

    // Negative, zero or positive by the saved totCount of the two cards (0 for a card not owned).
    int32_t Compare(const std::string& a, const std::string& b) const;
    bool operator()(const std::string& a, const std::string& b) const { return Compare(a, b) < 0; }

private:
    // The comparer of this run.
    struct State {
        std::unique_ptr<AscendingTotCount> instance;
    };
};
