// UI::UITrashCan: the can a dragged card is dropped on to throw it away for a mana fee, and
// UI::UITrashcanViewer, its look (inactive, ready while a card is selected, a card over it) and
// the fee it shows.
#pragma once

#include <cstdint>

#include "battle/hud/Card.h"
#include "battle/world/Logic_CardController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/animator/Animator.h"
#include "engine/text/EnumNames.h"
#include "engine/ui/PointerHandlers.h"
#include "foundation/DevelopeCommon/BroadcasterInner.h"
#include "ui/text/UIText.h"

namespace UI {

class UITrashcanViewer : public engine::Component {
public:
    // The animator triggers carry these names.
    enum class State : int32_t { Inactive = 0, Active = 1, OnCard = 2 };

    UITrashcanViewer() = default;
    UITrashcanViewer(const UITrashcanViewer& other)
        : engine::Component(other), anim(other.anim), txtPrice(other.txtPrice) {}

    engine::Ref<engine::Animator> anim;
    engine::Ref<UIText> txtPrice;
    State curState = State::Inactive;  // the last state asked for

    // Fires the trigger of the state; the other two are withdrawn so a late one cannot win.
    void ChangeState(State s);
    void OnCardControlState(Logic_CardController::StateChange change);

    // Shows the fee and the inactive look, and follows the card selection while active.
    void OnEnable() override;
    void OnDisable() override;

private:
    void StopListening();

    DevelopeCommon::Call<Logic_CardController::StateChange> stateListener_;
};

DEEPVAULT_ENUM_NAMES(UITrashcanViewer::State, Inactive, Active, OnCard)

class UITrashCan : public engine::Component,
                   public engine::IPointerEnterHandler,
                   public engine::IPointerExitHandler,
                   public engine::IDropHandler {
public:
    UITrashCan() = default;
    UITrashCan(const UITrashCan& other) : engine::Component(other), viewer(other.viewer) {}

    engine::Ref<UITrashcanViewer> viewer;
    engine::Ref<Card> dragCard;  // the card last dragged over the can

    void OnPointEnter();
    void OnPointExit();
    void OnPointerDrop();

    // The can's pointer events.
    void OnPointerEnter(engine::PointerEventData& /*data*/) override { OnPointEnter(); }
    void OnPointerExit(engine::PointerEventData& /*data*/) override { OnPointExit(); }
    void OnDrop(engine::PointerEventData& /*data*/) override { OnPointerDrop(); }
};

}  // namespace UI
