// UI::UISlotRewardPass: a pass cell's reward and marks.
#include "progression/reward/UISlotRewardPass.h"

#include "data/save/Pass.h"
#include "data/save/SavedParts.h"
#include "data/save/UserDataMan.h"
#include "engine/ui/Image.h"
#include "foundation/Compose.h"
#include "ui/text/UIText.h"
#include "ui/toggle/Toggler.h"

namespace UI {

namespace {

// Draws one reward cell of a pass from the values its caller hands in. Refresh sets the icon, the
// count and two marks, and the trap pass's version then sets one more mark from the saved pass
// data. SetPassMark stores the value and applies it, and skips a mark the cell does not have.
void SetPassMark(Toggler* toggler, bool isOn) {
    if (toggler == nullptr) return;
    toggler->_toggle = isOn;
    toggler->Apply();
}

}  // namespace

// The two marks are set independently, so the caller decides whether both may be on. A quantity of
// 5 reads "x5".
void UISlotRewardPass::Refresh(const Reward& reward, bool isReceivable, bool isRcved) {
    if (engine::Image* image = icon.Get()) image->SetSprite(reward.GetIcon());
    if (UIText* text = txtCount.Get()) text->SetText(FoundationDetail::Compose("x{0}", reward.quantity));
    SetPassMark(toggleRcvable.Get(), isReceivable);
    SetPassMark(toggleRcved.Get(), isRcved);
}

void UISlotRewardTrapPass::Refresh(const Reward& reward, bool isReceivable, bool isRcved) {
    // The qualified call runs the base version; an unqualified one would call this override again
    // without end.
    UISlotRewardPass::Refresh(reward, isReceivable, isRcved);
    const UserData::Pass* pass = UserDataMan::data().pass();
    SetPassMark(toggleLock.Get(), pass != nullptr && pass->trapPass.hasPass);
}

}  // namespace UI
