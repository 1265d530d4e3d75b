// UI::UIManaController: the battle panel's mana counter, which shows the whole mana of the stage's
// pool, polled a hundred times a second of game time.
#pragma once

#include "battle/hud/ManaController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "ui/text/UIText.h"

namespace UI {

class UIManaController : public engine::Component {
public:
    static constexpr float kPollSeconds = 0.01f;  // game time between two reads of the pool

    engine::Ref<UIText> txtMana;
    engine::Ref<ManaController> controller;
    engine::Routine manaCo;

    // Binds the pool and (re)starts the polling, which first writes the counter at once.
    void Init(ManaController* manaController);
    // Nothing: the polling ends with the panel.
    void Fin() {}

private:
    engine::Routine ManaCo();
    void Show();
};

}  // namespace UI
