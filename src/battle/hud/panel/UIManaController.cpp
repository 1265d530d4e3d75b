// The mana counter's polling.
#include "battle/hud/panel/UIManaController.h"

#include <cmath>
#include <string>

namespace UI {

void UIManaController::Init(ManaController* manaController) {
    controller = manaController;
    if (manaCo) StopRoutine(manaCo);
    manaCo = StartRoutine(ManaCo());
}

void UIManaController::Show() {
    const ManaController* pool = controller.Get();
    UIText* label = txtMana.Get();
    if (pool == nullptr || label == nullptr) return;
    // Whole mana only: 12.9 is not yet enough for a card of 13.
    label->SetText(std::to_string(static_cast<long long>(std::floor(pool->mana()))));
}

engine::Routine UIManaController::ManaCo() {
    while (true) {
        Show();
        co_await engine::wait::Seconds(kPollSeconds);
    }
}

}  // namespace UI
