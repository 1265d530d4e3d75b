// UI::UIStageBottom: a bottom-bar state holder of the battle screen (start, speed or trash in front)
// with its three togglers. The battle panel does not use it; it is kept whole so a layout can.
#pragma once

#include <cstdint>

#include "battle/world/Logic_CardController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/text/EnumNames.h"
#include "ui/toggle/Toggler.h"

namespace UI {

class UIStageBottom : public engine::Component {
public:
    enum class State : int32_t { None = 0, WaitStartingWave = 1, GameSpeed = 2, TrashCan = 3 };
    DEEPVAULT_ENUM_NAMES_IN_CLASS(State, None, WaitStartingWave, GameSpeed, TrashCan)

    engine::Ref<Toggler> toggleStart;
    engine::Ref<Toggler> toggleSpeed;
    engine::Ref<Toggler> toggleTrash;

    // Stores the state; None also switches the three togglers off.
    void Transition(State next);
    // Always None: the stored state is never read back.
    State GetState() const { return State::None; }
    // The trash toggler on while a card is selected, off when none is.
    void OnDragStateChanged(const Logic_CardController::StateChange& change);

    State storedState() const { return state; }

private:
    State state = State::None;
};

}  // namespace UI
