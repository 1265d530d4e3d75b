// The close button: one close per click however often it was switched off and on, Custom does
// nothing, and Toggle locks both the button and its hit area.
#include "ui/button/ButtonBack.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "ui/UICanvas.h"
#include "ui/UIObject.h"

namespace {

using engine::Object;

// Overrides Close with a counter, so the screen stays in place and several clicks can be counted
// in one test.
class CountingScreen : public UIObject {
public:
    int closes = 0;
    void Close() override { ++closes; }
};

// The close button is a child of the counting screen, which is the screen its clicks must reach.
// One frame is stepped after the set-up so that every test starts with the components running.
class ButtonBackTest : public ::testing::Test {
protected:
    ButtonBackTest() {
        Object* screenObject = Object::Create("screen");
        screen = screenObject->AddComponent<CountingScreen>();
        Object* close = Object::Create("close", screenObject);
        close->AddComponent<engine::Image>();
        button = close->AddComponent<engine::Button>();
        back = close->AddComponent<UI::ButtonBack>();
        h.StepFrames(1);
    }

    engine::testing::Harness h;
    CountingScreen* screen = nullptr;
    engine::Button* button = nullptr;
    UI::ButtonBack* back = nullptr;
};

TEST_F(ButtonBackTest, ClosesOncePerClickAfterRepeatedToggling) {
    // Each round switches the component and then the whole object off and on. If each enabling
    // added a listener without the matching removal, the six switches and the first enabling would
    // make one click close seven times.
    for (int i = 0; i < 3; ++i) {
        back->SetEnabled(false);
        back->SetEnabled(true);
        back->Owner()->SetActive(false);
        back->Owner()->SetActive(true);
    }
    ASSERT_TRUE(button->Press());
    EXPECT_EQ(screen->closes, 1);
    ASSERT_TRUE(button->Press());
    EXPECT_EQ(screen->closes, 2);

    back->SetEnabled(false);
    button->Press();
    EXPECT_EQ(screen->closes, 2) << "a disabled back button leaves no listener behind";
}

TEST_F(ButtonBackTest, CustomDoesNotClose) {
    // The type is changed after the set-up, so it must be read at the click and not fixed when the
    // listener is added.
    back->backType = UI::ButtonBack::BackType::Custom;
    button->Press();
    EXPECT_EQ(screen->closes, 0);
}

TEST_F(ButtonBackTest, ToggleSwitchesInteractionAndHitArea) {
    // Off comes first, so the second pass proves that both flags are restored and not merely left
    // at their initial value.
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        back->Toggle(on);
        EXPECT_EQ(button->Interactable(), on);
        EXPECT_EQ(back->_image->RaycastTarget(), on);
    }
}

}  // namespace
