// UI::UIMonsterPartyController: the party markers kept in step with the wave's group events.
#include "battle/hud/wavectl/UIMonsterPartyController.h"

#include "data/tables/Constant.h"
#include "foundation/DevelopeCommon/Broadcaster.h"
#include "foundation/LogEx.h"

namespace UI {

namespace {
using DevelopeCommon::Broadcaster;
using Events = Constant::Event;
}  // namespace

// Keeps a row of markers in step with broadcast wave events. A group start replaces the row and
// resets the index, and each party start then marks the slot at that index and moves it on. The
// listening flag pairs enabling with disabling, so repeated opens or a destroy after a close
// change nothing.
void UIMonsterPartyController::OnOpened(const UIParamPtr& /*param*/) {
    if (listening_) return;
    Broadcaster<int32_t>::EnableListener(Events::WaveGroupGenStart, onGroupStart_);
    Broadcaster<>::EnableListener(Events::WaveGroupGenComplete, onGroupComplete_);
    Broadcaster<>::EnableListener(Events::WavePartyGenStart, onPartyStart_);
    listening_ = true;
}

void UIMonsterPartyController::OnClosed() {
    if (!listening_) return;
    Broadcaster<int32_t>::DisableListener(Events::WaveGroupGenStart, onGroupStart_);
    Broadcaster<>::DisableListener(Events::WaveGroupGenComplete, onGroupComplete_);
    Broadcaster<>::DisableListener(Events::WavePartyGenStart, onPartyStart_);
    listening_ = false;
}

void UIMonsterPartyController::RecycleAll() {
    for (const engine::Ref<UISlotPartyMarker>& slot : slots) {
        if (UISlotPartyMarker* marker = slot.Get()) marker->Recycle();
    }
    slots.clear();
}

void UIMonsterPartyController::OnGroupGenStart(int32_t count) {
    RecycleAll();
    for (int32_t i = 0; i < count; ++i) {
        // A marker the pool cannot supply is not added, so slots may be shorter than count; a
        // count of zero or less leaves the row empty.
        if (UISlotPartyMarker* marker = UISlotPartyMarker::Generate(holder.Get())) slots.emplace_back(marker);
    }
    curGeneratingGroupIdx = 0;
}

void UIMonsterPartyController::OnPartyGenStart() {
    // With three markers the valid indices are 0 to 2; a fourth start finds index 3, logs party 4
    // and does not advance.
    if (curGeneratingGroupIdx < 0 || static_cast<size_t>(curGeneratingGroupIdx) >= slots.size()) {
        // More parties than the group announced: the sender's data is wrong; the bar stays as it is.
        LogEx::W(Log::UI, "UIMonsterPartyController: party {0} set out, but only {1} were announced",
                 curGeneratingGroupIdx + 1, slots.size());
        return;
    }
    // A marker that is already gone is skipped, but its party still counts, so later parties keep
    // their own slots.
    if (UISlotPartyMarker* marker = slots[static_cast<size_t>(curGeneratingGroupIdx)].Get())
        marker->GenComplete();
    ++curGeneratingGroupIdx;
}

}  // namespace UI
