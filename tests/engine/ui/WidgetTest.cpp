// Buttons, sliders and text inputs as a player and the game's code use them.
#include <gtest/gtest.h>

#include "ViewFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Exercises buttons, sliders and text inputs through simulated mouse and key events as well as
// direct calls. WidgetTest supplies a root canvas, and InputFieldTest extends it with a field
// wired to a text and a placeholder. Widgets sit at the canvas centre, which is this screen point,
// so a tap here reaches them while {5, 5} misses them. Sizes are in canvas units, two to a screen
// pixel. Input helpers step a frame themselves, so results can be read straight after them.
const glm::vec2 kCentre{270, 480};

class WidgetTest : public testing::ViewTest {
protected:
    WidgetTest() { canvas_ = MakeCanvas("Canvas"); }
    Canvas* canvas_;
};

// Covers changes to the listener list, and to the button itself, made while a click is being
// delivered.
TEST_F(WidgetTest, AButtonClicksFromTapsAndFromCodeAndToleratesListenersChangingDuringTheClick) {
    Image* image = MakeImage(canvas_->Owner(), "ok", {0, 0}, {300, 100});
    auto* button = image->Owner()->AddComponent<Button>();
    std::vector<std::string> calls;
    // Kept in a named delegate so that the same listener can be both added and removed; the first
    // listener holds its own copy, and removal has to match through that copy.
    Delegate<void()> once([&] { calls.push_back("once"); });
    button->onClick.Add([&, once] {
        calls.push_back("first");
        button->onClick.Remove(once);  // a listener removing another mid-call
    });
    button->onClick.Add(once);
    Tap(kCentre);
    // The removed listener stood later in the list and had not run yet, so removal takes effect
    // within the click already under way.
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));

    // This click runs Remove(once) again although the listener is gone, which has to do nothing.
    EXPECT_TRUE(button->Press());
    button->SetInteractable(false);
    EXPECT_FALSE(button->Press());
    Tap(kCentre);
    // One entry from the first tap and one from Press; the refused press and the tap on the
    // disabled button add none.
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(image->StateTint(), button->Colors().disabled);

    // A button that destroys itself when clicked (a dialog closing with its button).
    button->SetInteractable(true);
    // Drops the earlier listener, so the destroying one is alone on the button.
    button->onClick.Clear();
    button->onClick.Add([&] { Object::Destroy(button->Owner()); });
    Tap(kCentre);
    harness_.StepFrames(1);
    // Neither button nor image may be used from here on, so the check asks the pointer system what
    // lies at that point instead.
    EXPECT_EQ(GetView().Pointer().Raycast(kCentre), std::nullopt);
}

TEST_F(WidgetTest, ButtonColoursFollowHoverAndPress) {
    Image* image = MakeImage(canvas_->Owner(), "ok", {0, 0}, {300, 100});
    auto* button = image->Owner()->AddComponent<Button>();
    MouseMove(kCentre);
    EXPECT_EQ(image->StateTint(), button->Colors().highlighted);
    MouseDown(kCentre);
    EXPECT_EQ(image->StateTint(), button->Colors().pressed);
    MouseUp(kCentre);
    // The button covers 150 x 50 pixels around the centre, so this point is well outside and the
    // hover ends.
    MouseMove({5, 5});
    EXPECT_EQ(image->StateTint(), button->Colors().normal);
}

TEST_F(WidgetTest, ASliderClampsRoundsAndFollowsThePointer) {
    Image* track = MakeImage(canvas_->Owner(), "track", {0, 0}, {400, 40});
    // The fill starts with no width; the slider shows its value by moving the fill's right anchor,
    // so 3 out of 10 gives 0.3.
    RectTransform* fill = MakeRect(track->Owner(), "fill", {0, 0}, {0, 1}, {0, 0}, {0, 0});
    auto* slider = track->Owner()->AddComponent<Slider>();
    slider->SetFillRect(fill);
    slider->SetRange(0, 10);
    std::vector<float> values;
    slider->onValueChanged.Add([&](float v) { values.push_back(v); });
    slider->SetValue(25);
    EXPECT_FLOAT_EQ(slider->Value(), 10);
    slider->SetWholeNumbers(true);
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->Value(), 3);
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 0.3f);
    slider->SetValueWithoutNotify(7);
    // Listeners receive the value after clamping and rounding: 25 arrives as 10 and 3.4 as 3. The
    // silent change to 7 is absent.
    EXPECT_EQ(values, (std::vector<float>{10, 3}));
    // Pressing at three quarters of the track (100 units right of its centre = 50 pixels).
    MouseDown(kCentre + glm::vec2(50, 0));
    EXPECT_FLOAT_EQ(slider->Value(), 8);  // 7.5 rounds to 8
    // 100 pixels left is 200 units, exactly the left end of the 400-unit track, so the value falls
    // to the minimum.
    MouseMove(kCentre + glm::vec2(-100, 0));
    EXPECT_FLOAT_EQ(slider->Value(), 0);
    MouseUp(kCentre + glm::vec2(-100, 0));
}

class InputFieldTest : public WidgetTest {
protected:
    InputFieldTest() {
        Image* box = MakeImage(canvas_->Owner(), "name", {0, 0}, {500, 100});
        field_ = box->Owner()->AddComponent<InputField>();
        text_ = MakeRect(box->Owner(), "text", {0, 0}, {1, 1}, {0, 0}, {0, 0})->Owner()->AddComponent<Text>();
        placeholder_ =
            MakeRect(box->Owner(), "hint", {0, 0}, {1, 1}, {0, 0}, {0, 0})->Owner()->AddComponent<Text>();
        placeholder_->SetText("Nickname");
        field_->SetTextComponent(text_);
        field_->SetPlaceholder(placeholder_);
        // Counts characters, not bytes; the typing test depends on the difference.
        field_->SetCharacterLimit(6);
        field_->onEndEdit.Add([this](const std::string& t) { ended_.push_back(t); });
    }
    void Type(const std::string& utf8) {
        Queue(InputEvent::Typed(utf8));
        harness_.StepFrames(1);
    }
    // Press and release are queued together and played in a single frame.
    void Press(Key key) {
        Queue(InputEvent::KeyPress(key));
        Queue(InputEvent::KeyRelease(key));
        harness_.StepFrames(1);
    }
    InputField* field_;
    Text* text_;
    Text* placeholder_;
    std::vector<std::string> ended_;
};

TEST_F(InputFieldTest, TypingKeepsToTheLimitInCharactersAndReturnEndsTheEdit) {
    EXPECT_FALSE(field_->IsFocused());
    Type("ignored");  // no focus yet
    EXPECT_EQ(field_->GetText(), "");
    Tap(kCentre);
    EXPECT_TRUE(field_->IsFocused());
    EXPECT_FALSE(placeholder_->Enabled());
    // Four characters but eight bytes in UTF-8, so a limit counted in bytes would already cut this
    // text.
    Type("용사ab");
    // Two places are left, so c and d fit and e is dropped.
    Type("cde\n");
    EXPECT_EQ(field_->GetText(), "용사abcd");  // six characters, the line break dropped
    Press(Key::Backspace);
    EXPECT_EQ(field_->GetText(), "용사abc");
    Press(Key::Return);
    EXPECT_FALSE(field_->IsFocused());
    EXPECT_EQ(ended_, (std::vector<std::string>{"용사abc"}));
    EXPECT_EQ(text_->GetText(), "용사abc");
}

TEST_F(InputFieldTest, EscapePutsTheTextBackAndTappingElsewhereEndsTheEdit) {
    field_->SetText("hero");
    Tap(kCentre);
    Type("es");
    Press(Key::Escape);
    // Typing had made the text longer than "hero"; Escape returns to what it was when the edit
    // began.
    EXPECT_EQ(field_->GetText(), "hero");
    EXPECT_FALSE(field_->IsFocused());
    Tap(kCentre);
    EXPECT_TRUE(field_->IsFocused());
    Tap({5, 5});
    EXPECT_FALSE(field_->IsFocused());
    // Both ways of leaving the field report an end of edit: Escape with the restored text, the tap
    // elsewhere with the unchanged one.
    EXPECT_EQ(ended_, (std::vector<std::string>{"hero", "hero"}));
}

}  // namespace
}  // namespace engine
