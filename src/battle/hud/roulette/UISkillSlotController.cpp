// UI::UISkillSlotController: picks, the staggered spin and the all-stopped step.
#include "battle/hud/roulette/UISkillSlotController.h"

#include <algorithm>
#include <utility>

#include "app/sound/SoundMan.h"
#include "battle/hud/roulette/SkillPopupKit.h"
#include "battle/hud/roulette/UISlotSkillSelector.h"
#include "data/save/UserDataMan.h"
#include "data/tables/Chapter.h"
#include "data/tables/UserSkill.h"
#include "foundation/LogEx.h"
#include "ui/text/UIText.h"

namespace UI {

namespace {

// The chapter the save has selected; empty without a save.
std::string CurrentChapterId() {
    // A missing save and a null cache both give an empty id, which PickSkills reads as no chapter
    // and therefore no candidates.
    if (!LocalData::HasInstance()) return {};
    const UserData::GameCache* cache = UserDataMan::cacheData();
    return cache != nullptr ? cache->chapterId() : std::string();
}

// The sound manager is gone while the application quits, when popups may still be finishing.
void PlaySfx(const char* id, bool loop) {
    if (SoundMan* sound = SoundMan::In()) sound->PlaySfx(id, loop ? 1 : 0, loop);
}
void StopLoop(const char* id) {
    if (SoundMan* sound = SoundMan::In()) sound->StopLoop(id);
}

}  // namespace

// PickSkills has to run before the loop, since column i is given picks[i]. The count kept here is
// only that of the prepared columns: SpinCo sets it back to 0 and counts again as it starts them.
void UISkillSlotController::Init(std::function<void()> callback) {
    onAllStopped = std::move(callback);
    PickSkills();
    spinningCount = 0;
    for (size_t i = 0; i < slots.size(); ++i) {
        UISlotSkillSelector* column = slots[i].Get();
        if (column == nullptr) continue;
        const bool filled = i < picks.size();
        // Set on hidden columns too, because OnSelectSkill compares slotIdx across all the slots
        // and a leftover 0 would match the first column.
        column->slotIdx = static_cast<int32_t>(i);
        // With two picks the third column is switched off here, and AllStopped later passes over
        // it by its active state.
        column->Owner()->SetActive(filled);
        if (!filled) continue;
        if (Tables::UserSkill::isLoaded()) {
            Tables::UserSkill::GetSkillsWithoutKey(nonPicks, picks[i], SAMPLE_COUNT);
        } else {
            // Drops the decoys of an earlier column or an earlier Init, so that they don't reach
            // this reel.
            nonPicks.clear();
        }
        // The column keeps a callback holding a bare pointer to this controller until its own Fin
        // clears it.
        column->Init(
            static_cast<int32_t>(i), [this](UISlotSkillSelector* chosen) { OnSelectSkill(chosen); }, picks[i],
            nonPicks);
        ++spinningCount;
    }
    curSkillId = picks.empty() ? std::string() : picks.front();
}

void UISkillSlotController::PickSkills() {
    picks.clear();
    // A fresh randomizer forgets the candidates of the last draw; otherwise a second Init would
    // add the chapter's skills on top of them.
    randomizer = SkillRandomizer();
    const std::string chapterId = CurrentChapterId();
    const Tables::Chapter::Data* chapter =
        !chapterId.empty() && Tables::Chapter::isLoaded() ? Tables::Chapter::Get(chapterId) : nullptr;
    if (chapter != nullptr && Tables::UserSkill::isLoaded()) {
        for (const std::string& id : chapter->userSkills) {
            const Tables::UserSkill::Data* row = Tables::UserSkill::Get(id);
            // Unknown ids, skills at their top level and skills with a rate of 0 are dropped
            // before the count below, so the warning is about skills that can really be offered.
            if (row == nullptr || SkillPopupKit::IsMaxLv(id) || row->pickRate == 0) continue;
            randomizer.Add(id, row->pickRate);
        }
    }
    if (randomizer.Count() < kColumns) LogEx::W(Log::UI, kFewSkillsWarning);
    // Fewer candidates than columns still fill as many columns as there are candidates.
    picks = randomizer.PickDistinct(kColumns);
}

void UISkillSlotController::Spin() {
    // Two start routines running together would both reset and raise spinningCount.
    if (co) StopRoutine(co);
    co = StartRoutine(SpinCo());
}

engine::Routine UISkillSlotController::SpinCo() {
    // Without picks no AllStopped follows to end the loop, so it isn't started.
    if (!picks.empty()) PlaySfx(SFX_SPIN, true);
    spinningCount = 0;
    // If the first column stops within its 0.5 s, the count goes from 1 to 0 with two columns
    // still to start; this flag keeps OnSnapped from taking that for the end.
    starting = true;
    for (size_t i = 0; i < slots.size() && i < picks.size(); ++i) {
        UISlotSkillSelector* column = slots[i].Get();
        if (column == nullptr) continue;
        // Counted before the call, because a column without a reel reports its stop from inside
        // Spin.
        ++spinningCount;
        column->Spin([this] { OnSnapped(); });
        // The wait follows the last start as well: three columns start at about 0, 0.5 and 1 s,
        // and starting stays true until about 1.5 s.
        co_await engine::wait::Seconds(SlotStartTerm);
    }
    starting = false;
    // Columns that stopped while others were still to start left the last step to this routine.
    if (!picks.empty() && spinningCount <= 0) AllStopped();
}

void UISkillSlotController::OnSnapped() {
    --spinningCount;
    PlaySfx(SFX_STOP, false);
    // While columns are still being started the count is not final: the spin routine ends it.
    if (spinningCount > 0 || starting) return;
    AllStopped();
}

void UISkillSlotController::AllStopped() {
    StopLoop(SFX_SPIN);
    // The first column is selected before the callback runs, so curSkillId already names a shown
    // skill by then.
    if (!slots.empty()) OnSelectSkill(slots.front().Get());
    for (const engine::Ref<UISlotSkillSelector>& ref : slots) {
        UISlotSkillSelector* column = ref.Get();
        if (column != nullptr && column->Owner()->ActiveSelf()) column->Refresh();
    }
    // Called through a copy, since the callback may lead to Fin, which clears onAllStopped and
    // would destroy the function while it runs.
    if (std::function<void()> callback = onAllStopped) callback();
}

// Reached both from a tap and from AllStopped. A null column leaves the earlier choice as it was.
void UISkillSlotController::OnSelectSkill(UISlotSkillSelector* column) {
    if (column == nullptr) return;
    curSkillId = column->skillId;
    if (UIText* desc = txtDesc.Get()) desc->SetText(SkillPopupKit::Desc(curSkillId));
    for (const engine::Ref<UISlotSkillSelector>& ref : slots) {
        if (UISlotSkillSelector* other = ref.Get()) other->ToggleSelected(other->slotIdx == column->slotIdx);
    }
}

void UISkillSlotController::Skip() {
    for (const engine::Ref<UISlotSkillSelector>& ref : slots) {
        if (UISlotSkillSelector* column = ref.Get()) column->Skip();
    }
}

// The callback goes first, so that a column stopping during the shutdown can't notify the popup.
// The flag is cleared by hand because a stopped routine never reaches the line that does it.
void UISkillSlotController::Fin() {
    onAllStopped = nullptr;
    if (co) StopRoutine(co);
    starting = false;
    StopLoop(SFX_SPIN);
    for (const engine::Ref<UISlotSkillSelector>& ref : slots) {
        if (UISlotSkillSelector* column = ref.Get()) column->Fin();
    }
}

}  // namespace UI
