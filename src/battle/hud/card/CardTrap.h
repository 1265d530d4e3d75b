// UI::CardTrap: the trap card of the hand. A tap selects it; a drag carries its ghost over the map,
// tells the hand panel whether the finger is above the bottom fifth of the screen, lights the
// build guide of the tile under the finger, and a drop on a tile plays it there.
#pragma once

#include <cstdint>
#include <optional>

#include "battle/hud/Card.h"
#include "battle/world/Logic_CardController.h"
#include "engine/text/EnumNames.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandlers.h"
#include "foundation/DevelopeCommon/BroadcasterInner.h"

namespace InGame {
class Tile;
}

namespace UI {

enum class DragAreaState : int32_t { none = 0, bottom = 1, upper = 2 };
DEEPVAULT_ENUM_NAMES(DragAreaState, none, bottom, upper)

class CardTrap : public Card,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
public:
    // Below this share of the screen height (from the bottom) the finger is over the hand.
    static constexpr float kBottomAreaRatio = 0.2f;

    CardTrap() = default;
    CardTrap(const CardTrap& other) : Card(other) {}

    DragAreaState curDragAreaState = DragAreaState::none;
    // The pointer of the drag in progress; none when no drag is.
    std::optional<engine::PointerEventData> pointData;

    void Activate(const Data& cardData, std::function<void()> use) override;
    void DeActivate() override;
    // A tap: selects the card and shows its build guides; a second tap deselects it.
    void OnBtnClickCard() override;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    // Ends the drag in progress: face and frame back, hover and selection cleared.
    void EndDrag();
    // A drop: nothing while the tutorial locks installing or for cards not installed on tiles.
    void UseCard(const engine::PointerEventData& e);
    // Plays the card on the tile under the pointer; on success the card leaves the hand.
    void TryInstall(const engine::PointerEventData& e);

    void OnCardControlState(Logic_CardController::StateChange change);
    void OnDropHandCard() { EndDrag(); }
    void ResetEventPointData();

    // The drag area of a pointer at that screen y (pixels up from the bottom).
    static DragAreaState AreaAt(float screenY, float screenHeight);
    // The tile whose collider holds the pointer's world point through the stage camera, or none.
    InGame::Tile* TileUnder(const engine::PointerEventData& e) const;
    // The card is placed on tiles (its row's useKind is Install).
    bool IsInstallCard() const;

    void OnDestroy() override;

private:
    void StopListeningState();

    DevelopeCommon::Call<Logic_CardController::StateChange> stateListener_;
};

}  // namespace UI
