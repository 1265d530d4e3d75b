// BuildGuide: binding to its tile and the last guide input.
#include "battle/world/BuildGuide.h"

#include "battle/world/InGame/Tile.h"

void BuildGuide::Init(InGame::Tile* tile) {
    tile_ = tile;
}

void BuildGuide::Fin() {
    tile_ = nullptr;
}

InGame::Tile* BuildGuide::tile() const {
    return tile_.Get();
}

void BuildGuide::UpdateBuildGuide(InputState inputState, const std::string& cardId) {
    lastState_ = inputState;
    lastCardId_ = cardId;
}
