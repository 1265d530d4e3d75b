// StageBase: the stage every battle scene plays (chapter, tutorial, PVP), with its state and the
// outcome of a game. The concrete stages derive from it.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/text/EnumNames.h"

class StageBase : public engine::Component {
public:
    enum class State : int32_t { None = 0, Play = 1, End = 2 };
    DEEPVAULT_ENUM_NAMES_IN_CLASS(State, None, Play, End)
    enum class WinState : int32_t { None = 0, Win = 1, Lose = 2, GiveUp = 3 };
    DEEPVAULT_ENUM_NAMES_IN_CLASS(WinState, None, Win, Lose, GiveUp)

    State state = State::None;  // None until the stage starts

    // True while the stage is in its playing state.
    bool IsPlaying() const { return state == State::Play; }

protected:
    StageBase() = default;
};
