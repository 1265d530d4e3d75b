// The research levels and their level-ups.
#include "data/save/Research.h"

#include <algorithm>
#include <memory>

#include "data/rules/UserMan.h"
#include "foundation/LogEx.h"

namespace UserData {

void Research::LvUp(int32_t adder, int32_t maxLv) {
    const int64_t raised = static_cast<int64_t>(lv) + adder;
    // The inner max turns a negative maxLv into 0, because clamp needs its low bound not above its
    // high one. Level 4 plus 3 with maxLv 5 gives 5; level 4 minus 9 gives 0.
    lv = static_cast<int32_t>(std::clamp<int64_t>(raised, 0, std::max(0, maxLv)));
}

int32_t Researchs::GetLv(std::string_view id) const {
    const Record* stored = Find(id);
    return stored != nullptr && *stored ? (*stored)->lv : 0;
}

int32_t Researchs::GetTotalLv() const {
    int32_t total = 0;
    for (const auto& [id, research] : *this) {
        if (research) total += research->lv;
    }
    return total;
}

Researchs::Record Researchs::AddResearch(const std::string& id) {
    if (const Record* stored = Find(id); stored != nullptr && *stored) {
        LogEx::W(Log::UD, "이미가지고있는 연구 " + id);
        return *stored;
    }
    return Set(id, std::make_shared<Research>(id));
}

void Researchs::LvUp(const std::string& id, int32_t adder, int32_t maxLv) {
    const Record* stored = Find(id);
    // AddResearch is called only when no record is held, so its warning is not logged on an
    // ordinary level-up.
    const Record research = stored != nullptr && *stored ? *stored : AddResearch(id);
    research->LvUp(adder, maxLv);
    // Comes after the level change so that the refresh can see the new level; it is skipped when
    // there is no manager.
    if (UserMan* userMan = UserMan::In()) userMan->RefreshUserData();
}

}  // namespace UserData
