// StageDataContainer: the per-battle counters and the user-skill level-ups.
#include "battle/world/StageDataContainer.h"

#include "battle/world/BattleReport.h"
#include "data/tables/Constant.h"
#include "data/tables/SkillLv.h"
#include "foundation/DevelopeCommon/Broadcaster.h"

namespace {

using CardEvents = DevelopeCommon::Broadcaster<std::string>;

// The experience level lv needs; 0 past the table's last level (the look-up logs it) or while the
// table is not loaded.
int32_t ReqExp(int32_t lv) {
    // Callers read 0 as "no further level": GetExp stops on it and GetExpFillAmt avoids dividing
    // by it.
    const Tables::SkillLv::Data* row = Tables::SkillLv::TryGet(lv);
    return row != nullptr ? row->reqExp : 0;
}

}  // namespace

void StageDataContainer::SetStartData() {
    buildCardCount = 0;
    trashCount = 0;
    getKey = 0;
    getDiamond = 0;
    exp = 0;
    getGold = 0;
    lv = 1;
}

void StageDataContainer::Init() {
    SetStartData();
    // A repeated Init resets the counters but must not register again, or each card event could be
    // counted twice.
    if (listening_) return;
    listening_ = true;
    CardEvents::EnableListener(Constant::Event::BuildCard, {this, &StageDataContainer::OnBuildCard});
    CardEvents::EnableListener(Constant::Event::MergeCard, {this, &StageDataContainer::OnMergeCard});
    CardEvents::EnableListener(Constant::Event::TrashCard, {this, &StageDataContainer::OnTrashCard});
}

void StageDataContainer::Fin() {
    // The listeners hold this object's address, so they have to be gone before it dies; the
    // destructor calls Fin for that reason.
    if (!listening_) return;
    listening_ = false;
    CardEvents::DisableListener(Constant::Event::BuildCard, {this, &StageDataContainer::OnBuildCard});
    CardEvents::DisableListener(Constant::Event::MergeCard, {this, &StageDataContainer::OnMergeCard});
    CardEvents::DisableListener(Constant::Event::TrashCard, {this, &StageDataContainer::OnTrashCard});
}

int32_t StageDataContainer::GetExp(int32_t add) {
    exp += add;
    int32_t gained = 0;
    // The need is read again for each new level. If level 1 needs 10 and level 2 needs 20, adding
    // 35 to 0 leaves 25, then 5: level 3, 5 experience, 2 returned.
    for (int32_t need = ReqExp(lv); need > 0 && exp >= need; need = ReqExp(lv)) {
        exp -= need;
        ++lv;
        ++gained;
    }
    return gained;
}

int32_t StageDataContainer::maxExp() const {
    return ReqExp(lv);
}

float StageDataContainer::GetExpFillAmt() const {
    const int32_t need = maxExp();
    // Cast before dividing, so 5 of 20 gives 0.25 and not the integer 0.
    return need > 0 ? static_cast<float>(exp) / static_cast<float>(need) : 0.0f;
}

// Works in place, so a second call multiplies the already multiplied amounts.
void StageDataContainer::GetMultiply(int32_t multi) {
    getGold *= multi;
    getKey *= multi;
    getDiamond *= multi;
    getTrophy *= multi;
}

void StageDataContainer::OnBuildCard(std::string /*card*/) {
    ++buildCardCount;
    BattleReport::CountBuild();
}

void StageDataContainer::OnMergeCard(std::string /*card*/) {
    ++mergeCardCount;
}

void StageDataContainer::OnTrashCard(std::string /*card*/) {
    ++trashCount;
}
