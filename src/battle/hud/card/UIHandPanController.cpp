// UI::UIHandPanController, UI::UIHandCardInfo and UI::UIHandSelectTrap: the panel under the hand.
#include "battle/hud/card/UIHandPanController.h"

#include <string>

#include "battle/world/Logic_Stage.h"
#include "battle/world/Logic_StageWorld.h"
#include "data/tables/Card.h"
#include "data/tables/Constant.h"
#include "data/tables/DisplaySettings.h"
#include "engine/core/Object.h"
#include "foundation/DevelopeCommon/Broadcaster.h"

namespace UI {

namespace {

using CardBus = DevelopeCommon::Broadcaster<std::string>;
using StateBus = DevelopeCommon::Broadcaster<Logic_CardController::StateChange>;
using TouchBus = DevelopeCommon::Broadcaster<Trap*>;

// A null part is skipped, so a panel laid out without one of its children still changes state. The
// switch acts on the part's owner object, so what lies under it goes with it.
void Show(engine::Component* part, bool isOn) {
    if (part != nullptr) part->Owner()->SetActive(isOn);
}

}  // namespace

void UIHandCardInfo::Refresh(const Card::Data& data) {
    if (CardView* view = cardView.Get()) view->Refresh(data);
    if (UIText* name = txtName.Get()) name->SetText(data.name);
    if (UIText* explain = txtExplain.Get()) explain->SetText(data.explain);
}

// The trap is stored before the null check, so null clears what the sell button would act on while
// the texts keep their last values.
void UIHandSelectTrap::Refresh(Trap* selected) {
    trap = selected;
    if (selected == nullptr) return;
    const std::string& cardId = selected->data.cardId;
    const Tables::Card::Data* row = Tables::Card::Get(cardId);
    // A card id without a table row gives an empty name, so the title then carries just the merge
    // level text.
    const std::string cardName = row != nullptr ? row->GetName() : std::string();
    if (UIText* name = txtName.Get())
        name->SetFormat("{0} {1}", DisplaySettings::InOrDefault().GetMgLvStr(selected->data.mgLv), cardName);
    bool hasBonus = false;
    const int32_t refund = Logic_StageWorld::In()->GetTrapSellMana(selected, hasBonus);
    if (UIText* mana = txtSellMana.Get()) {
        // A refund of 30 reads "+30". White is set explicitly because the label is reused for the
        // next trap, which would otherwise inherit the bonus colour.
        mana->SetFormat("+{0}", refund);
        mana->SetColor(hasBonus ? kBonusColor : engine::Color::White());
    }
    if (CardView* view = cardView.Get()) view->Refresh(Card::Data::NewTrapCard(cardId));
}

void UIHandSelectTrap::OnCreate() {
    if (engine::Button* button = btnSell.Get())
        button->onClick.Add(engine::Delegate<void()>(this, &UIHandSelectTrap::OnBtnSell));
    if (engine::Button* button = btnClose.Get())
        button->onClick.Add(engine::Delegate<void()>(this, &UIHandSelectTrap::OnBtnClose));
}

void UIHandSelectTrap::OnBtnSell() {
    Logic_Stage::In()->SellTrap(trap.Get());
}

// Closing is treated as a tap on empty ground, the same call Pan_Stage makes for its empty area;
// the panel does not hide itself here.
void UIHandSelectTrap::OnBtnClose() {
    Logic_Stage::In()->InputEmptySpace();
}

void UIHandPanController::OnOpened(const UIParamPtr& /*param*/) {
    // Installed before the first transition, so that entering Idle already runs OnChangeState and
    // sets which part is visible.
    ssm.onStateChanged = [this](State state) { OnChangeState(state); };
    ssm.Transition(State::Idle, true);
    // An opening that was never closed is undone before the listener members are overwritten;
    // otherwise the panel would be registered twice.
    StopListening();
    upperListener_ = DevelopeCommon::Call<std::string>(this, &UIHandPanController::OnDragUpperSide);
    bottomListener_ = DevelopeCommon::Call<std::string>(this, &UIHandPanController::OnDragBottomSide);
    stateListener_ = DevelopeCommon::Call<Logic_CardController::StateChange>(
        this, &UIHandPanController::OnCardControlState);
    touchListener_ = DevelopeCommon::Call<Trap*>(this, &UIHandPanController::OnTouchTrap);
    CardBus::EnableListener(Constant::Event::CardDragUpperSide, upperListener_);
    CardBus::EnableListener(Constant::Event::CardDragBottomSide, bottomListener_);
    StateBus::EnableListener(Constant::Event::CardControlState, stateListener_);
    TouchBus::EnableListener(Constant::Event::TrapSelected, touchListener_);
    listening_ = true;
}

void UIHandPanController::OnClosed() {
    // The callback captures this panel, so it is dropped on closing and later transitions no
    // longer touch the parts.
    ssm.onStateChanged = nullptr;
    StopListening();
}

// Each state shows one part and hides the other two. The hand row is hidden by alpha 0 and not
// deactivated, so its objects stay active during a drag or a selection.
void UIHandPanController::OnChangeState(State state) {
    if (engine::CanvasGroup* grid = cgGrid.Get()) grid->SetAlpha(state == State::Idle ? 1.0f : 0.0f);
    Show(selectTrap.Get(), state == State::Selected);
    Show(cardInfo.Get(), state == State::DragOut);
}

void UIHandPanController::OnDragUpperSide(std::string id) {
    // The information part is switched on first and then filled. The fill does not depend on the
    // state having changed, so a second event with another id still replaces the texts.
    ssm.Transition(State::DragOut);
    if (UIHandCardInfo* info = cardInfo.Get()) info->Refresh(Card::Data::NewTrapCard(id));
}

void UIHandPanController::OnDragBottomSide(std::string /*id*/) {
    ssm.Transition(State::Idle);
}

void UIHandPanController::OnCardControlState(Logic_CardController::StateChange change) {
    // Only a change to none brings the hand row back; other control states leave the visible part
    // to the drag and touch events.
    if (change.second == CardControlState::none) ssm.Transition(State::Idle);
}

void UIHandPanController::OnTouchTrap(Trap* trap) {
    if (trap == nullptr) {
        ssm.Transition(State::Idle, true);
        return;
    }
    // The panel is refilled on each touch, so touching a second trap while Selected replaces the
    // first one's texts.
    ssm.Transition(State::Selected, true);
    if (UIHandSelectTrap* panel = selectTrap.Get()) panel->Refresh(trap);
}

// Covers a panel destroyed without OnClosed; after a normal close the flag makes this call do
// nothing.
void UIHandPanController::OnDestroy() {
    StopListening();
}

// May be called at any time, as the flag lets it through once per registration. Each event must be
// disabled on the bus type it was enabled on.
void UIHandPanController::StopListening() {
    if (!listening_) return;
    CardBus::DisableListener(Constant::Event::CardDragUpperSide, upperListener_);
    CardBus::DisableListener(Constant::Event::CardDragBottomSide, bottomListener_);
    StateBus::DisableListener(Constant::Event::CardControlState, stateListener_);
    TouchBus::DisableListener(Constant::Event::TrapSelected, touchListener_);
    listening_ = false;
}

}  // namespace UI
