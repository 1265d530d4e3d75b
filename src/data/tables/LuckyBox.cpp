// Lucky box look-ups, rewards and picks.
#include "data/tables/LuckyBox.h"

#include <algorithm>

#include "foundation/LogEx.h"
#include "foundation/Rands.h"

namespace Tables {

// Serves the lucky box table in two steps: a weighted pick gives box ids, and the row found by
// such an id makes the reward. Id look-ups read the dictionary data, while picks read the per-kind
// lists in datas.
Reward LuckyBoxData::GetReward() const {
    return Reward::New(rewardKind, rewardId, Rands::Range(minRewardCount, maxRewardCount));
}

const LuckyBox::Data* LuckyBox::Get(std::string_view id) {
    if (const Data* row = Db().data.Find(id)) return row;
    LogEx::E(Log::Table, "Key Not Found {0}", id);
    return nullptr;
}

std::vector<std::string> LuckyBox::PickLuckBoxes(BoxKind kind, int32_t getBoxCount) {
    std::vector<std::string> picked;
    const std::vector<Data>* rows = Db().datas.Find(kind);
    if (rows == nullptr) {
        LogEx::E(Log::Table, "LuckyBox has no boxes of kind {0}", engine::ToString(kind));
        return picked;
    }
    std::vector<int32_t> weights;
    std::vector<int32_t> counts(rows->size(), 0);
    weights.reserve(rows->size());
    // A ratio below 0 counts as 0, and a duplicateLimit of 0 or less also gives weight 0.
    for (const Data& row : *rows)
        weights.push_back(row.duplicateLimit > 0 ? std::max(row.ratio, 0) : 0);
    // A getBoxCount of 0 or less skips the loop and gives an empty list.
    while (static_cast<int32_t>(picked.size()) < getBoxCount) {
        const int32_t index = Rands::WeightedRandomIdx(weights);
        if (index < 0) {
            LogEx::E(Log::Table, "LuckyBox {0}: only {1} of {2} boxes can be picked", engine::ToString(kind),
                     static_cast<int32_t>(picked.size()), getBoxCount);
            break;
        }
        const auto at = static_cast<size_t>(index);
        picked.push_back((*rows)[at].id);
        // Counted by id, as one id may stand in several rows of the kind.
        const std::string& id = (*rows)[at].id;
        for (size_t i = 0; i < rows->size(); ++i) {
            if ((*rows)[i].id != id) continue;
            // With duplicateLimit 2, the first draw brings the count to 1 and keeps the weight;
            // the second brings it to 2 and zeroes it.
            if (++counts[i] >= (*rows)[i].duplicateLimit) weights[i] = 0;
        }
    }
    return picked;
}

}  // namespace Tables
