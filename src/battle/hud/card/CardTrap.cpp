// UI::CardTrap: the trap card's tap, drag and drop.
#include "battle/hud/card/CardTrap.h"

#include <string>

#include "battle/hud/card/CardView.h"
#include "battle/world/InGame/Tile.h"
#include "battle/world/Logic_Stage.h"
#include "battle/world/Logic_StageWorld.h"
#include "battle/world/StageMan.h"
#include "data/rules/RuntimeCacheMan.h"
#include "data/tables/Card.h"
#include "data/tables/Constant.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "foundation/DevelopeCommon/Broadcaster.h"

namespace UI {

namespace {

using StateBus = DevelopeCommon::Broadcaster<Logic_CardController::StateChange>;
using CardBus = DevelopeCommon::Broadcaster<std::string>;

// Turns pointer events on a trap card into selection, drag feedback and installation on a tile. A
// tap goes to Logic_Stage; a drag keeps its pointer in pointData, reports area changes on the bus
// and hovers tiles, and its end first clears the drag and then tries to play the card. The card
// also listens to the controller's state changes, which set its highlight and can cut a drag
// short. An empty pointData means no drag is running, and later drag events are then ignored.
constexpr float kDragAlpha = 0.5f;

}  // namespace

void CardTrap::Activate(const Data& cardData, std::function<void()> use) {
    Card::Activate(cardData, std::move(use));
    curDragAreaState = DragAreaState::none;
    // Drops a listener left from an earlier activation, so a reused card is not registered twice.
    StopListeningState();
    stateListener_ =
        DevelopeCommon::Call<Logic_CardController::StateChange>(this, &CardTrap::OnCardControlState);
    StateBus::EnableListener(Constant::Event::CardControlState, stateListener_);
}

// Stops listening before the base class lets go of the card, so no state change reaches a card
// that is being put away.
void CardTrap::DeActivate() {
    StopListeningState();
    Card::DeActivate();
}

void CardTrap::OnBtnClickCard() {
    Logic_Stage::In()->CardSelect(this);
}

void CardTrap::OnBeginDrag(engine::PointerEventData& e) {
    ResetEventPointData();  // a drag that began before the last one ended
    pointData = e;
    // Every drag announces its first area: the hand panel starts each drag from its idle look.
    curDragAreaState = DragAreaState::none;
    if (CardView* view = cardView.Get()) view->SetFade(kDragAlpha);
    Logic_Stage::In()->BeginDrag(this);
    Logic_CardController::In()->OnBeginDrag(this);
}

void CardTrap::OnDrag(engine::PointerEventData& e) {
    // A drag ended early, for example by a state change, still gets pointer moves; they must not
    // revive it.
    if (!pointData) return;
    pointData = e;
    const DragAreaState area = AreaAt(e.position.y, static_cast<float>(engine::Screen::Current().Height()));
    // Sends only on a change: on a screen 1000 high, y 150 and then 180 give one bottom event, and
    // 250 then gives an upper one.
    if (area != curDragAreaState) {
        curDragAreaState = area;
        CardBus::SendEvent(area == DragAreaState::upper ? Constant::Event::CardDragUpperSide
                                                        : Constant::Event::CardDragBottomSide,
                           cardId, DevelopeCommon::TypeOfMessage::dontRequireReceiver);
    }
    if (!IsInstallCard()) return;
    if (InGame::Tile* tile = TileUnder(e)) Logic_Stage::In()->HoverEnterTile(tile);
}

void CardTrap::OnEndDrag(engine::PointerEventData& e) {
    // No record: the drag was already ended (a drop on the trash can clears the selection first).
    if (!pointData) return;
    // The drag is closed before the card is used because a successful use recycles the card.
    // UseCard works from e, since pointData is empty by then.
    EndDrag();
    UseCard(e);
}

void CardTrap::EndDrag() {
    // Cleared first, so a state change raised by the calls below finds no drag and does not enter
    // EndDrag again.
    ResetEventPointData();
    if (CardView* view = cardView.Get()) view->SetFade(1.0f);
    SetSelected(false);
    Logic_Stage::In()->EndDrag(cardId);
    Logic_CardController::In()->OnEndDrag();
}

void CardTrap::UseCard(const engine::PointerEventData& e) {
    if (RuntimeCacheMan::In()->tutorialLockInstall) return;
    if (!IsInstallCard()) return;
    TryInstall(e);
}

void CardTrap::TryInstall(const engine::PointerEventData& e) {
    InGame::Tile* tile = TileUnder(e);
    // A drop beside the tiles costs nothing: the card simply stays in the hand.
    if (tile == nullptr) return;
    // The stage world has the last word; on refusal the card is neither deselected here nor
    // recycled.
    if (!Logic_StageWorld::In()->UseCardInTile(cardId, tile)) return;
    Logic_Stage::In()->ClearTouchCard();
    // Comes last, because after it the card belongs to its pool and must not be touched.
    Recycle();
}

// Every active trap card hears each change, so selecting one card clears the highlight of the
// others. Any state other than selected clears the highlight and ends a running drag.
void CardTrap::OnCardControlState(Logic_CardController::StateChange change) {
    const auto [card, state] = change;
    if (state == CardControlState::selected) {
        SetSelected(card == this);
        return;
    }
    SetSelected(false);
    if (pointData) EndDrag();
}

void CardTrap::ResetEventPointData() {
    if (pointData) pointData->Reset();
    pointData.reset();
}

// The boundary itself counts as upper: with a height of 1000, y 199 is bottom and y 200 is upper.
DragAreaState CardTrap::AreaAt(float screenY, float screenHeight) {
    return screenY < kBottomAreaRatio * screenHeight ? DragAreaState::bottom : DragAreaState::upper;
}

InGame::Tile* CardTrap::TileUnder(const engine::PointerEventData& e) const {
    StageMan* stageMan = StageMan::HasInstance() ? StageMan::In() : nullptr;
    const engine::Camera* camera = stageMan != nullptr ? stageMan->mainCam.Get() : nullptr;
    // Without a stage or its camera there is no tile, so hovering and dropping do nothing.
    if (camera == nullptr) return nullptr;
    const glm::vec3 world = camera->ScreenToWorldPoint(glm::vec3(e.position, 0.0f));
    // A ray of length 0 finds the colliders holding the point (the query wants some direction).
    // With a mask wider than the tiles' layer, a unit standing on the tile must not hide it.
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(glm::vec2(world), glm::vec2(0.0f, 1.0f), 0.0f, layers)) {
        if (hit.collider == nullptr) continue;
        if (auto* tile = hit.collider->Owner()->GetComponent<InGame::Tile>()) return tile;
    }
    return nullptr;
}

// An id without a table row counts as not installable, so such a card can be dragged but never
// played on a tile.
bool CardTrap::IsInstallCard() const {
    const Tables::Card::Data* row = Tables::Card::Get(cardId);
    return row != nullptr && row->useKind == UseKind::Install;
}

// Covers a card destroyed while still active; the bus would otherwise keep a listener bound to a
// dead object.
void CardTrap::OnDestroy() {
    StopListeningState();
    Card::OnDestroy();
}

// Safe to repeat: the listener is emptied after removal, so DeActivate followed by OnDestroy
// removes it once.
void CardTrap::StopListeningState() {
    if (!stateListener_) return;
    StateBus::DisableListener(Constant::Event::CardControlState, stateListener_);
    stateListener_ = nullptr;
}

}  // namespace UI
