// BuildGuide: a tile's overlay that shows whether the chosen or dragged card fits there: a green or
// red tint, the merge marker, and a translucent preview of the trap the card would build.
#pragma once

#include <cstdint>
#include <string>

#include "battle/traps/TrapPreviewer.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/EnumNames.h"

namespace InGame {
class Tile;
}

class BuildGuide : public engine::Component {
public:
    enum class InputState : int32_t { enter = 0, exit = 1, hoverOn = 2, hoverOff = 3 };
    DEEPVAULT_ENUM_NAMES_IN_CLASS(InputState, enter, exit, hoverOn, hoverOff)

    // Tint alpha of both colours, out of 255.
    static constexpr float kTintAlpha = 50.0f / 255.0f;

    engine::Ref<TrapPreviewer> preview;              // may be unset on a bare template
    engine::Ref<engine::SpriteRenderer> renderBlur;  // tints the whole tile
    engine::Ref<engine::Object> objMerge;            // the merge marker

    // Binds the guide to its tile, with tint, merge marker and preview off.
    void Init(InGame::Tile* tile);
    void Fin() {}
    // The card being chosen or dragged (empty: none) and what the finger does over the tile.
    void UpdateBuildGuide(InputState inputState, const std::string& cardId);
    // Tint and merge marker: off, green (a merge shows the marker instead) or red.
    void ToggleBuildGuide(bool isOn, bool isPossible, bool isMergePossible);

    void OnDrawPreBuild(const std::string& cardId, const std::string& trapId, int32_t mergeLv);
    void OnDeletePreBuild();
    void ToggleMergeArrow(bool isOn, const std::string& cardId);

    InGame::Tile* tile() const;
    InputState lastState() const { return lastState_; }
    const std::string& lastCardId() const { return lastCardId_; }

private:
    bool IsInstallable(const std::string& cardId) const;

    engine::Ref<InGame::Tile> tile_;
    InputState lastState_ = InputState::exit;
    std::string lastCardId_;
};
