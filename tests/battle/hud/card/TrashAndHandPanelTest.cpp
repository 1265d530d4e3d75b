// The trash can (its looks, the fee it shows, a drop that trashes and never installs) and the
// panel under the hand (hand row, card information, trap sell panel).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/hud/card/CardWorld.h"
#include "battle/hud/card/UIHandPanController.h"
#include "battle/hud/card/UITrashCan.h"
#include "data/tables/Card.h"
#include "data/tables/DisplaySettings.h"

namespace cardtest {
namespace {

using maptest::TrapDouble;
using View = UI::UITrashcanViewer::State;

// Fixture for the can: rules and research are set first and the can is created from its template
// afterwards. ExpectLook then compares the viewer's state with the animator triggers.
class TrashCanTest : public CardWorld {
protected:
    TrashCanTest() {
        // Both fee inputs are written before the can exists, because the price test reads the text
        // without any further call. 5 less 3.7 leaves 1.3, and the fee comes out as a whole 2.
        Rules().cardDumpCost = 5;
        (*UserMan::In()->rStat)[STAT::R_CardDumpCostReduce] = 3.7f;  // fee 2
        can = engine::Templates::Get().Instantiate(CardTemplates::TRASH_CAN)->GetComponent<UI::UITrashCan>();
        viewer = can->viewer.Get();
    }
    // The can's trigger is exactly the one of the state.
    void ExpectLook(View state) const {
        EXPECT_EQ(viewer->curState, state);
        // All three triggers are checked, not just the expected one, so a trigger left set by the
        // previous state fails too.
        for (const char* name : {"Inactive", "Active", "OnCard"})
            EXPECT_EQ(viewer->anim->IsTriggerSet(name), engine::EnumName(state) == name) << name;
    }

    UI::UITrashCan* can = nullptr;
    UI::UITrashcanViewer* viewer = nullptr;
};

TEST_F(TrashCanTest, TheCanShowsTheRuleFeeLessTheResearchReduction) {
    EXPECT_EQ(viewer->txtPrice->text(), "-2");
    ExpectLook(View::Inactive);
}

TEST_F(TrashCanTest, TheCanLooksFollowTheSelectionAndTheCardOverIt) {
    can->OnPointEnter();  // no card dragged: a warning, nothing else
    ExpectLook(View::Inactive);
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Warning, "point Enter"), 1u);

    UI::CardTrap* card = Deal();
    engine::PointerEventData e = PointerAtY(500.0f);
    // Starting the drag selects the card, which is enough to make the can Active before the
    // pointer reaches it.
    card->OnBeginDrag(e);
    ExpectLook(View::Active);
    can->OnPointEnter();
    ExpectLook(View::OnCard);
    EXPECT_EQ(can->dragCard.Get(), card);
    // Leaving the can goes back to Active and not to Inactive, since the card is still being
    // dragged.
    can->OnPointExit();
    ExpectLook(View::Active);
    card->OnEndDrag(e);
    ExpectLook(View::Inactive);

    // Inactive, the viewer no longer follows the selection.
    viewer->Owner()->SetActive(false);
    // The state is already Inactive here, so this check can fail only if the click still reaches
    // the switched-off viewer.
    Deal("c003")->OnBtnClickCard();
    EXPECT_EQ(viewer->curState, View::Inactive);
}

TEST_F(TrashCanTest, ADropOnTheCanTrashesTheCardForTheFeeAndNeverInstallsIt) {
    // A tile with a standing trap gives the end of the drag a real alternative. Without it, zero
    // merges would prove nothing.
    InGame::Tile* tile = Hit(At(2, 1));
    TrapDouble* trap = Standing(tile);
    UI::CardTrap* card = Deal();
    // The pointer stands over a tile the card could merge on: only the can may take it.
    engine::PointerEventData e = PointerAt(Centre(tile));
    card->OnBeginDrag(e);
    card->OnDrag(e);
    can->OnPointEnter();
    // The engine delivers the drop before the end of the drag.
    can->OnPointerDrop();
    // The drag still ends after the card has been trashed, so OnEndDrag must cope with a card that
    // is already gone and must not try the tile below.
    card->OnEndDrag(e);

    EXPECT_EQ(trap->merges, 0);
    EXPECT_FLOAT_EQ(mana->mana(), 8.0f);  // the fee, not the card's cost
    EXPECT_FALSE(card->Owner()->ActiveSelf());
    EXPECT_EQ(Events(Constant::Event::TrashCard), std::vector<std::string>({"c001"}));
    EXPECT_TRUE(Events(Constant::Event::MergeCard).empty());
    // The drop lets go of the card. That is why the second drop below finds nothing to trash.
    EXPECT_EQ(can->dragCard.Get(), nullptr);
    ExpectLook(View::Inactive);

    can->OnPointerDrop();  // nothing dragged over it: a warning only
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Warning, "Drop"), 1u);
}

TEST_F(TrashCanTest, AFeeShortfallKeepsTheCardInTheHandAndItsDropInstallsNothing) {
    InGame::Tile* tile = Hit(At(2, 1));
    TrapDouble* trap = Standing(tile);
    // One mana is below the fee of 2, so the can has to refuse the card.
    mana->SetMana(1.0f);
    UI::CardTrap* card = Deal();
    // The pointer is again over a tile with a trap, so a refused drop could fall through to a
    // merge when the drag ends.
    engine::PointerEventData e = PointerAt(Centre(tile));
    card->OnBeginDrag(e);
    can->OnPointEnter();
    can->OnPointerDrop();
    card->OnEndDrag(e);

    EXPECT_TRUE(card->Owner()->ActiveSelf());
    EXPECT_FLOAT_EQ(mana->mana(), 1.0f);
    // The player gets exactly one notice: OnEndDrag must not add a second one after the refusal.
    EXPECT_EQ(Notices(), 1u);
    EXPECT_EQ(trap->merges, 0);
    EXPECT_TRUE(Events(Constant::Event::TrashCard).empty());
    EXPECT_FLOAT_EQ(card->cardView->Alpha(), 1.0f);
}

// Fixture for the panel under the hand. Events drive its state machine, and Shown() reads back
// what the player would see.
class HandPanelTest : public CardWorld {
protected:
    HandPanelTest() {
        panel = engine::Templates::Get()
                    .Instantiate(CardTemplates::HAND_PANEL)
                    ->GetComponent<UI::UIHandPanController>();
        // Opening is what makes the panel listen to events, so it has to come before a test sends
        // one.
        panel->OnOpened(nullptr);
    }
    // Closing ends the listening, so a later test's events do not reach this panel. A test that
    // closes the panel itself opens it again before it ends.
    ~HandPanelTest() override { panel->OnClosed(); }

    // The defaulted comparison lets one EXPECT_EQ check the row and both panels together, so a
    // state that shows its own panel but forgets to hide the other fails.
    struct Look {
        float rowAlpha;
        bool sellPanel;
        bool cardInfo;
        bool operator==(const Look&) const = default;
    };
    Look Shown() const {
        return {panel->cgGrid->Alpha(), panel->selectTrap->Owner()->ActiveSelf(),
                panel->cardInfo->Owner()->ActiveSelf()};
    }

    UI::UIHandPanController* panel = nullptr;
};

TEST_F(HandPanelTest, ThePanelStatesShowTheRowTheCardInformationOrTheSellPanel) {
    using State = UI::UIHandPanController::State;
    // The hand row is visible only when idle. The other two looks hide it with alpha 0 and show
    // exactly one panel in its place.
    const Look idle{1.0f, false, false};
    const Look dragOut{0.0f, false, true};
    const Look selected{0.0f, true, false};
    EXPECT_EQ(panel->ssm.curState, State::Idle);
    EXPECT_EQ(Shown(), idle);

    TrapDouble* trap = Standing(At(2, 1));
    struct Step {
        const char* name;
        // A plain function pointer holds only lambdas without captures, so the trap is passed in
        // as an argument.
        void (*send)(Trap*);
        State state;
        Look look;
    };
    // The steps run in order on one panel, each starting from the state the last one left. "upper
    // again" is needed so that clearing the selection also has a DragOut to leave.
    const std::vector<Step> steps = {
        {"upper side",
         [](Trap*) { CardBus::SendEvent(Constant::Event::CardDragUpperSide, std::string("c001")); },
         State::DragOut, dragOut},
        {"bottom side",
         [](Trap*) { CardBus::SendEvent(Constant::Event::CardDragBottomSide, std::string("c001")); },
         State::Idle, idle},
        {"upper again",
         [](Trap*) { CardBus::SendEvent(Constant::Event::CardDragUpperSide, std::string("c001")); },
         State::DragOut, dragOut},
        {"selection cleared", [](Trap*) { Logic_CardController::In()->ClearState(); }, State::Idle, idle},
        {"trap touched",
         [](Trap* t) { DevelopeCommon::Broadcaster<Trap*>::SendEvent(Constant::Event::TrapSelected, t); },
         State::Selected, selected},
        {"empty space", [](Trap*) { Logic_Stage::In()->InputEmptySpace(); }, State::Idle, idle},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.send(trap);
        EXPECT_EQ(panel->ssm.curState, step.state);
        EXPECT_EQ(Shown(), step.look);
    }

    // The event after closing would lead to DragOut if the panel still listened, so staying Idle
    // proves that it stopped.
    panel->OnClosed();
    CardBus::SendEvent(Constant::Event::CardDragUpperSide, std::string("c001"));
    EXPECT_EQ(panel->ssm.curState, State::Idle);
    panel->OnOpened(nullptr);  // opening again starts idle and listens again
    CardBus::SendEvent(Constant::Event::CardDragUpperSide, std::string("c001"));
    EXPECT_EQ(panel->ssm.curState, State::DragOut);
}

TEST_F(HandPanelTest, TheInformationAndSellPanelsShowTheCardAndTheTrapsRefund) {
    // The event carries only the card id, so the texts checked below must come from the card
    // table.
    CardBus::SendEvent(Constant::Event::CardDragUpperSide, std::string("c003"));
    const Tables::Card::Data* row = Tables::Card::Get("c003");
    EXPECT_EQ(panel->cardInfo->txtName->text(), row->GetName());
    EXPECT_EQ(panel->cardInfo->txtExplain->text(), row->GetExplain());
    EXPECT_EQ(panel->cardInfo->cardView->txtCost->text(), std::to_string(row->manaCost));

    Rules().refundRate = 50.0f;
    TrapDouble* trap = Standing(At(2, 1));
    trap->data.mgLv = 2;  // 50 % of 2 mana, twice
    DevelopeCommon::Broadcaster<Trap*>::SendEvent(Constant::Event::TrapSelected, trap);
    EXPECT_EQ(panel->selectTrap->txtSellMana->text(), "+2");
    EXPECT_EQ(panel->selectTrap->txtSellMana->color(), engine::Color::White());
    // The name is the level text for 2, a space and the card's name from the table.
    EXPECT_EQ(panel->selectTrap->txtName->text(),
              DisplaySettings::InOrDefault().GetMgLvStr(2) + " " + Tables::Card::Get("c001")->GetName());

    (*UserMan::In()->rStat)[STAT::R_SellRefundManaUp] = 50.0f;  // a bonus shows green
    // The same trap is sent again so the panel works out the refund anew. The bonus adds to the
    // rate: 50 + 50 gives 100 % of 2 mana, twice, so 4.
    DevelopeCommon::Broadcaster<Trap*>::SendEvent(Constant::Event::TrapSelected, trap);
    EXPECT_EQ(panel->selectTrap->txtSellMana->text(), "+4");
    EXPECT_EQ(panel->selectTrap->txtSellMana->color(), UI::UIHandSelectTrap::kBonusColor);

    panel->selectTrap->OnBtnClose();
    EXPECT_EQ(panel->ssm.curState, UI::UIHandPanController::State::Idle);
}

}  // namespace
}  // namespace cardtest
