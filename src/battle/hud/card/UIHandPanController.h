// UI::UIHandPanController: the place under the hand that shows, in turn, the hand row, the dragged
// card's information (UI::UIHandCardInfo) or a touched trap's sell panel (UI::UIHandSelectTrap).
#pragma once

#include <cstdint>

#include "battle/hud/Card.h"
#include "battle/hud/card/CardView.h"
#include "battle/traps/Trap.h"
#include "battle/world/Logic_CardController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/text/EnumNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/DevelopeCommon/BroadcasterInner.h"
#include "foundation/SimpleStateMachine.h"
#include "ui/IUIPart.h"
#include "ui/text/UIText.h"

namespace UI {

// The dragged card's face, name and description.
class UIHandCardInfo : public engine::Component {
public:
    UIHandCardInfo() = default;
    // Copies the references to the three parts; the shown texts come from the next Refresh.
    UIHandCardInfo(const UIHandCardInfo& other)
        : engine::Component(other),
          cardView(other.cardView),
          txtName(other.txtName),
          txtExplain(other.txtExplain) {}

    engine::Ref<CardView> cardView;
    engine::Ref<UIText> txtName;
    engine::Ref<UIText> txtExplain;

    void Refresh(const Card::Data& data);
};

// A touched trap: its merge level and name, its refund, and the sell and close buttons.
class UIHandSelectTrap : public engine::Component {
public:
    // Colour of the refund text when the sell query reports a bonus; without one the text is
    // white.
    static constexpr engine::Color kBonusColor = engine::Color::Green();

    UIHandSelectTrap() = default;
    // The trap is left out, so a copied panel has nothing to sell until its own Refresh, and its
    // buttons are bound by its own OnCreate.
    UIHandSelectTrap(const UIHandSelectTrap& other)
        : engine::Component(other),
          cardView(other.cardView),
          txtName(other.txtName),
          txtSellMana(other.txtSellMana),
          btnSell(other.btnSell),
          btnClose(other.btnClose) {}

    engine::Ref<CardView> cardView;
    engine::Ref<UIText> txtName;
    engine::Ref<UIText> txtSellMana;
    engine::Ref<engine::Button> btnSell;
    engine::Ref<engine::Button> btnClose;
    // Set by Refresh and read when the sell button is pressed. It is a Ref because the trap's
    // lifetime is not tied to this panel.
    engine::Ref<Trap> trap;

    // Binds the two buttons.
    void OnCreate() override;

    void Refresh(Trap* selected);
    void OnBtnSell();
    void OnBtnClose();
};

// Broadcast events drive the state machine, and its change callback alone switches the parts. An
// upward drag leads to DragOut, a downward drag or control state none to Idle, a touched trap to
// Selected and a null trap to Idle. The listeners live from OnOpened until OnClosed, or until
// OnDestroy if no close came.
class UIHandPanController : public engine::Component, public IUIPart {
public:
    enum class State : int32_t { Idle = 0, DragOut = 1, Selected = 2 };

    UIHandPanController() = default;
    // The state machine, the flag and the listeners are not copied: they are tied to one opened
    // panel, and a copied callback would still point at the other one.
    UIHandPanController(const UIHandPanController& other)
        : engine::Component(other),
          cgGrid(other.cgGrid),
          selectTrap(other.selectTrap),
          cardInfo(other.cardInfo) {}

    engine::Ref<engine::CanvasGroup> cgGrid;  // the hand row
    engine::Ref<UIHandSelectTrap> selectTrap;
    engine::Ref<UIHandCardInfo> cardInfo;
    // Its callback is set from OnOpened to OnClosed; a transition outside that span changes no
    // part.
    SimpleStateMachine<State> ssm;

    void OnOpened(const UIParamPtr& param) override;
    void OnClosed() override;
    // Nothing to redraw on request, since the content arrives with the events.
    void RefreshUI(const UIParamPtr& /*param*/) override {}

    void OnChangeState(State state);
    void OnDragUpperSide(std::string id);
    void OnDragBottomSide(std::string id);
    void OnCardControlState(Logic_CardController::StateChange change);
    void OnTouchTrap(Trap* trap);

    void OnDestroy() override;

private:
    void StopListening();

    // True while the listeners are registered: set after the last one is enabled, cleared after
    // the last one is disabled.
    bool listening_ = false;
    // The listeners are kept as members so that StopListening can hand back the same objects that
    // OnOpened registered.
    DevelopeCommon::Call<std::string> upperListener_;
    DevelopeCommon::Call<std::string> bottomListener_;
    DevelopeCommon::Call<Logic_CardController::StateChange> stateListener_;
    DevelopeCommon::Call<Trap*> touchListener_;
};

DEEPVAULT_ENUM_NAMES(UIHandPanController::State, Idle, DragOut, Selected)

}  // namespace UI
