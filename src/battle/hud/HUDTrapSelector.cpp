// HUDTrapSelector: the selection frame's visibility.
#include "battle/hud/HUDTrapSelector.h"

// Shows or hides the frame by switching the holder object; a missing holder counts as hidden.
void HUDTrapSelector::SetShown(bool isOn) {
    if (engine::Object* frame = holder.Get()) frame->SetActive(isOn);
}

bool HUDTrapSelector::IsShown() const {
    const engine::Object* frame = holder.Get();
    return frame != nullptr && frame->ActiveSelf();
}
