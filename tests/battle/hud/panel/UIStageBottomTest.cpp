// The bottom-bar state holder: None switches its three togglers off, its state always reads None,
// and the card selection drives the trash toggler.
#include <gtest/gtest.h>

#include "battle/hud/panel/UIStageBottom.h"
#include "engine/core/Object.h"
#include "engine/testing/Harness.h"
#include "ui/toggle/ActiveToggler.h"

namespace {

using UI::UIStageBottom;

// Builds one bottom bar whose three togglers all start switched on, each with an object behind it,
// so that switching off is a visible change. The tests call the state change or the card selection
// handler directly and then read the toggler flags, with no frames stepped in between. The stored
// state is checked apart from the reported one, because the two differ.
class UIStageBottomTest : public ::testing::Test {
protected:
    UIStageBottomTest() {
        bottom = engine::Object::Create("bottom")->AddComponent<UIStageBottom>();
        bottom->toggleStart = Toggler("start");
        bottom->toggleSpeed = Toggler("speed");
        bottom->toggleTrash = Toggler("trash");
    }
    static UI::ActiveToggler* Toggler(const char* name) {
        auto* toggler = engine::Object::Create(name)->AddComponent<UI::ActiveToggler>();
        toggler->AddGroup(engine::Object::Create(std::string(name) + "Object"));
        toggler->Toggle();  // shown and applied
        // Fixes the starting value at on, whatever the flip before it left.
        toggler->SetToggle(true);
        return toggler;
    }
    bool On(const engine::Ref<UI::Toggler>& toggler) const { return toggler->_toggle; }

    engine::testing::Harness harness;
    UIStageBottom* bottom = nullptr;
};

TEST_F(UIStageBottomTest, NoneSwitchesEveryTogglerOffAndTheStateIsNeverReadBack) {
    bottom->Transition(UIStageBottom::State::GameSpeed);
    EXPECT_EQ(bottom->storedState(), UIStageBottom::State::GameSpeed);
    EXPECT_EQ(bottom->GetState(), UIStageBottom::State::None);
    EXPECT_TRUE(On(bottom->toggleStart) && On(bottom->toggleSpeed) && On(bottom->toggleTrash))
        << "a state other than None leaves the togglers alone";

    bottom->Transition(UIStageBottom::State::None);
    EXPECT_FALSE(On(bottom->toggleStart));
    EXPECT_FALSE(On(bottom->toggleSpeed));
    EXPECT_FALSE(On(bottom->toggleTrash));
    // The flag and the object's visibility are separate facts, so one toggler is checked for both.
    auto* trash = dynamic_cast<UI::ActiveToggler*>(bottom->toggleTrash.Get());
    EXPECT_FALSE(trash->GetToggle(0)) << "and their objects hide";
}

TEST_F(UIStageBottomTest, TheTrashTogglerFollowsTheCardSelection) {
    // The toggler starts on, so the unselected state comes first to prove it can switch off before
    // the selection switches it on again.
    bottom->OnDragStateChanged({nullptr, CardControlState::none});
    EXPECT_FALSE(On(bottom->toggleTrash));
    bottom->OnDragStateChanged({nullptr, CardControlState::selected});
    EXPECT_TRUE(On(bottom->toggleTrash));
    EXPECT_TRUE(On(bottom->toggleStart)) << "the other togglers stay";
}

}  // namespace
