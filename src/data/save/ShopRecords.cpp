// The daily draws of the shop part: six daily products by slot and weight, and the daily packages
// that rotate so that yesterday's offer is not repeated.
#include "data/save/ShopRecords.h"

#include <algorithm>

#include "data/rules/UnlockMan.h"
#include "data/tables/Rules.h"
#include "data/tables/Shop.h"
#include "foundation/LogEx.h"
#include "foundation/Rands.h"
#include "foundation/TimeMan.h"

namespace UserData {

void DailyShop::Reset() {
    products.Clear();
    const auto& rows = Tables::Shop::Db().data;
    for (int32_t slot = 1; slot <= kSlotCount; ++slot) {
        std::vector<const Tables::Shop::Data*> candidates;
        std::vector<int32_t> weights;
        for (const auto& [id, row] : rows) {
            if (row.kind != ShopKind::daily || row.slotNo != slot) continue;
            candidates.push_back(&row);
            weights.push_back(row.ratio);
        }
        const int32_t picked = Rands::WeightedRandomIdx(weights);
        if (picked < 0 || static_cast<size_t>(picked) >= candidates.size()) {
            // The design data gives every slot at least one weighted row; a gap leaves the slot empty.
            LogEx::E(Log::Table, "daily shop slot {0} has no daily product to draw", slot);
            continue;
        }
        const Tables::Shop::Data& row = *candidates[static_cast<size_t>(picked)];
        Reward reward(row.rewardKind, row.reward, row.quantity);
        if (row.param == "openCard") reward.CGBoxUnpack();
        products.Set(row.id, reward);
    }
    resetTs = TimeMan::NowJs();
}

std::optional<Reward> DailyShop::GetReward(std::string_view productId) const {
    if (const Reward* reward = products.Find(productId)) return *reward;
    LogEx::E(Log::to, "없는 상품을 구매하려함");
    return std::nullopt;
}

void DailyPackageShop::Reset() {
    std::vector<std::string> targets;
    UnlockMan* unlocks = nullptr;
    for (const auto& [id, row] : Tables::Shop::Db().data) {
        if (row.kind != ShopKind::dailyPackage) continue;
        if (std::find(products.begin(), products.end(), row.id) != products.end()) continue;
        if (!row.unlockId.empty()) {
            if (unlocks == nullptr) unlocks = UnlockMan::In();
            if (unlocks == nullptr || !unlocks->IsUnlock(row.unlockId)) continue;
        }
        targets.push_back(row.id);
    }
    if (targets.empty()) {
        if (!products.empty()) resetTs = TimeMan::NowJs();
        return;
    }
    products.clear();
    const int32_t wanted = Tables::Rules::Db().data.dailyPackProductCount;
    const size_t count =
        static_cast<size_t>(std::clamp<int64_t>(wanted, 0, static_cast<int64_t>(targets.size())));
    // Each pick is uniform among the targets not chosen yet: the odds of drawing again until a new
    // one comes up, without the loop.
    for (size_t i = 0; i < count; ++i) {
        const int32_t index = Rands::RangeEx(0, static_cast<int32_t>(targets.size()));
        products.push_back(targets[static_cast<size_t>(index)]);
        targets.erase(targets.begin() + index);
    }
    resetTs = TimeMan::NowJs();
}

}  // namespace UserData
