// BuildGuide: a tile's overlay that shows whether the chosen card fits there. For now it keeps the
// input state and card it was last given; the tints, merge marker and trap preview come with the
// battle input.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/text/EnumNames.h"

namespace InGame {
class Tile;
}

class BuildGuide : public engine::Component {
public:
    enum class InputState : int32_t { enter = 0, exit = 1, hoverOn = 2, hoverOff = 3 };
    DEEPVAULT_ENUM_NAMES_IN_CLASS(InputState, enter, exit, hoverOn, hoverOff)

    // Binds the guide to its tile.
    void Init(InGame::Tile* tile);
    // Forgets the tile.
    void Fin();
    // The card being chosen or dragged (empty: none) and what the finger does over the tile.
    void UpdateBuildGuide(InputState inputState, const std::string& cardId);

    InGame::Tile* tile() const;
    InputState lastState() const { return lastState_; }
    const std::string& lastCardId() const { return lastCardId_; }

private:
    engine::Ref<InGame::Tile> tile_;
    InputState lastState_ = InputState::exit;
    std::string lastCardId_;
};
