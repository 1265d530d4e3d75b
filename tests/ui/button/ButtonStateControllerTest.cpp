// A button with several states: one state object shown at a time and the value text of the one
// shown.
#include "ui/button/ButtonStateController.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "ui/button/ButtonStateElement.h"
#include "ui/text/RichTxt.h"
#include "ui/toggle/ActiveToggler.h"

namespace {

using engine::Object;

// Three state objects sit under one root, each with its own value label reading v0 to v2. The
// references are gathered by the _reset call, so the children must exist before it.
class ButtonStateControllerTest : public ::testing::Test {
protected:
    ButtonStateControllerTest() {
        Object* root = Object::Create("upgrade");
        root->AddComponent<UI::ActiveToggler>();
        controller = root->AddComponent<UI::ButtonStateController>();
        for (int i = 0; i < 3; ++i) {
            Object* state = Object::Create("state" + std::to_string(i), root);
            auto* element = state->AddComponent<UI::ButtonStateElement>();
            Object* label = Object::Create("value", state);
            label->AddComponent<engine::Text>();
            element->txtValue = label->AddComponent<UI::RichTxt>();
            element->txtValue->SetText("v" + std::to_string(i));
            states[i] = state;
        }
        // Switched off before _reset, so the search for elements has to include inactive children;
        // otherwise just two would be found.
        states[2]->SetActive(false);  // found although inactive
        controller->_reset();
        h.StepFrames(1);
    }
    // One digit per state in index order, 1 for active: 001 means that only the third is shown.
    std::string Shown() const {
        std::string shown;
        for (Object* state : states)
            shown += state->ActiveSelf() ? '1' : '0';
        return shown;
    }
    // Joins the labels in element order with a comma after each. A value may hold a comma itself,
    // so 1,200 in the last label gives v0,v1,1,200, as a whole.
    std::string Texts() const {
        std::string texts;
        for (const auto& element : controller->elements)
            texts += element->txtValue->text() + ",";
        return texts;
    }

    engine::testing::Harness h;
    UI::ButtonStateController* controller = nullptr;
    Object* states[3] = {};
};

TEST_F(ButtonStateControllerTest, ResetShowsTheCurrentStateOnly) {
    EXPECT_EQ(controller->elements.size(), 3u);
    EXPECT_EQ(Shown(), "100");
}

TEST_F(ButtonStateControllerTest, SetStateShowsOneAndWritesItsValue) {
    controller->SetState(2, "1,200");
    EXPECT_EQ(Shown(), "001");
    EXPECT_EQ(controller->curIndex, 2);
    EXPECT_EQ(Texts(), "v0,v1,1,200,");

    // An empty value switches the state but writes no text: the label of state 1 keeps v1, and the
    // one written before keeps 1,200.
    controller->SetState(1, "");
    EXPECT_EQ(Shown(), "010");
    EXPECT_EQ(Texts(), "v0,v1,1,200,");
}

TEST_F(ButtonStateControllerTest, OutOfRangeIndexChangesNothing) {
    controller->SetState(1, "");
    // The values just outside the valid range of 0 to 2. Both the shown state and the stored index
    // must stay as they were.
    for (int bad : {-1, 3}) {
        SCOPED_TRACE(bad);
        controller->SetState(bad, "x");
        EXPECT_EQ(Shown(), "010");
        EXPECT_EQ(controller->curIndex, 1);
    }
}

TEST_F(ButtonStateControllerTest, ResetAllRebuildsTheGroupWithoutDuplicates) {
    controller->SetState(2, "");
    // Rebuilding twice in a row would enter each state again if the old group were not dropped
    // first. The switch afterwards must still leave exactly one state shown.
    controller->ResetAll();
    controller->ResetAll();
    controller->SetState(0, "");
    EXPECT_EQ(Shown(), "100");
}

}  // namespace
