// UI::HPBarTrap: when a trap's bar shows and when it fades.
#include "battle/hud/HPBarTrap.h"

#include "data/tables/Rules.h"
#include "foundation/LogEx.h"

namespace UI {

void HPBarTrap::Init() {
    if (Tables::Rules::isLoaded()) {
        hpShowingLeft_ = static_cast<float>(Tables::Rules::Db().data.trapHpBarShowRatio) / 100.0f;
    } else {
        LogEx::W(Log::Battle, "HPBarTrap: no rules table; the trap bar fades at every ratio");
        hpShowingLeft_ = 0.0f;
    }
    HPBar::Init();
}

void HPBarTrap::UpdateBar(float value) {
    MakeTweens();
    SetAlpha(1.0f);
    // At or below the ratio no fade starts; one already running goes on.
    if (value > hpShowingLeft_) cgTweener_.Restart();
    RestartFills(value);
}

void HPBarTrap::CloseHpBar(float value) {
    if (value < hpShowingLeft_) return;  // a damaged trap keeps its bar
    HPBar::CloseHpBar(value);
}

}  // namespace UI
