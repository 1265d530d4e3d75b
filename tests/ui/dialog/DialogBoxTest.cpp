// The dialog box: which areas and buttons a showing has, in which order, what each button and the
// back key answer, that an answer is given once, and a callback that opens the next box.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "ui/AndroidBack.h"
#include "ui/UITestScreens.h"
#include "ui/dialog/DialogBox.h"
#include "ui/dialog/DialogTemplates.h"
#include "ui/text/UIText.h"
#include "ui/toggle/ActiveToggler.h"

namespace {

using UI::DialogBox;
using Type = DialogBox::ButtonType;

// The dialog templates are registered before a test opens its first box. Named callbacks append to
// one answer list, so a test reads from it who answered, how often and in which order.
class DialogBoxTest : public uitest::UIFixture {
protected:
    DialogBoxTest() : UIFixture({}) {
        TemplateRegistry::Register(engine::Templates::Get(), "ui-dialog", UI::DialogTemplates::List());
    }

    // The name is captured by value because callers pass temporaries; the fixture is captured by
    // pointer, so the delegate must not outlive the test.
    engine::Delegate<void()> Note(const std::string& name) {
        return [this, name] { answers.push_back(name); };
    }
    // Keeps the order of the button map, so comparing with a vector checks both which buttons
    // exist and how they are ordered.
    static std::vector<Type> Buttons(const DialogBox* box) {
        std::vector<Type> types;
        for (const auto& [type, button] : box->buttonMap())
            types.push_back(type);
        return types;
    }
    // False means either that the showing has no such button or that the button did not take the
    // press.
    static bool Press(DialogBox* box, Type type) {
        engine::Object* button = box->GetButton(type);
        return button != nullptr && button->GetComponent<engine::Button>()->Press();
    }
    // Toggles 0, 1 and 2 stand for title, message and warning: a showing with only a message gives
    // {false, true, false}.
    static std::vector<bool> Areas(const DialogBox* box) {
        return {box->toggleText->GetToggle(0), box->toggleText->GetToggle(1), box->toggleText->GetToggle(2)};
    }

    std::vector<std::string> answers;
};

TEST_F(DialogBoxTest, YesOrNoWithoutTitleAndWarningShowsTheMessageOverYesThenNo) {
    DialogBox* box = DialogBox::SetYesOrNo("", "Quit the game?", "", Note("yes"), Note("no"))->Open();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->uiCanvas.Get(), game) << "opened on UIGame, not on the row's canvas";
    EXPECT_EQ(Areas(box), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(box->txtMsg->text(), "Quit the game?");
    ASSERT_EQ(Buttons(box), (std::vector<Type>{Type::Yes, Type::No}));
    engine::Object* yes = box->GetButton(Type::Yes);
    engine::Object* no = box->GetButton(Type::No);
    EXPECT_TRUE(yes->ActiveSelf());
    // Sibling indexes can only be compared under a common parent, so that is checked first.
    EXPECT_EQ(yes->Parent(), no->Parent());
    EXPECT_LT(yes->SiblingIndex(), no->SiblingIndex()) << "lined up in creation order";

    EXPECT_TRUE(Press(box, Type::No));
    EXPECT_EQ(answers, std::vector<std::string>{"no"});
    EXPECT_FALSE(box->IsAlive()) << "not pooled: destroyed on close";
    EXPECT_EQ(AndroidBack::count(), 0);
    // One more frame would bring out a second answer that arrives late.
    harness.StepFrames(1);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(DialogBoxTest, TheBackKeyAnswersCancelWhateverButtonsShow) {
    // Each case holds a function rather than a finished parameter, so its box is built inside the
    // loop, after the answers are cleared and the previous box is gone.
    struct Case {
        const char* name;
        std::function<std::shared_ptr<DialogBox::Param>()> make;
        std::string answer;
    };
    std::vector<Type> reported;
    const std::vector<Case> cases = {
        {"SetOk confirms", [this] { return DialogBox::SetOk("t", "m", "w", Note("confirm")); }, "confirm"},
        {"SetYesOrNo answers No",
         [this] { return DialogBox::SetYesOrNo("t", "m", "", Note("yes"), Note("no")); }, "no"},
        {"SetConfrimCancel cancels",
         [this] { return DialogBox::SetConfrimCancel("", "m", "", Note("confirm"), Note("cancel")); },
         "cancel"},
        {"no buttons: only the back key closes it",
         [&reported, this] {
             // This callback receives the pressed type, which goes into its own list; the fixed
             // text in the answers lets the loop check this case like the others.
             return DialogBox::Set("t", "m", "", Type::None, [&reported, this](Type pressed) {
                 reported.push_back(pressed);
                 answers.push_back("cb");
             });
         },
         "cb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        DialogBox* box = c.make()->Open();
        ASSERT_NE(box, nullptr);
        AndroidBack::Press();
        EXPECT_EQ(answers, std::vector<std::string>{c.answer});
        EXPECT_FALSE(box->IsAlive());
        // The box is already closed here, so a handler left behind would add a second answer.
        AndroidBack::Press();
        EXPECT_EQ(answers.size(), 1u) << "answered once";
    }
    // Only the last case records a type, so the whole loop leaves exactly one Cancel.
    EXPECT_EQ(reported, std::vector<Type>{Type::Cancel});
}

TEST_F(DialogBoxTest, EachShowingHasExactlyTheButtonsOfItsFlagsInTheFixedOrder) {
    struct Case {
        Type flags;
        std::vector<Type> buttons;
    };
    // The flags are added bits: 66 = 64 + 2 gives two buttons, and 126 = 2 + 4 + 8 + 16 + 32 + 64
    // gives all six.
    const Case cases[] = {
        {static_cast<Type>(66), {Type::Confirm, Type::Load}},
        {Type::YesNo, {Type::Yes, Type::No}},
        {static_cast<Type>(126), {Type::Confirm, Type::Cancel, Type::Yes, Type::No, Type::Save, Type::Load}},
        {Type::Confirm, {Type::Confirm}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.flags));
        std::vector<Type> reported;
        DialogBox* box =
            DialogBox::Set("t", "m", "w", c.flags, [&reported](Type t) { reported.push_back(t); })->Open();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(Buttons(box), c.buttons);
        EXPECT_EQ(Areas(box), (std::vector<bool>{true, true, true}));
        // The row holds the six hidden templates and this showing's copies only.
        engine::Object* row = box->GetButton(c.buttons.front())->Parent();
        // For the flags 126 that is 6 + 6 = 12 children, for 66 it is 6 + 2 = 8. Copies left from
        // an earlier pass would raise the number.
        EXPECT_EQ(row->ChildCount(), 6u + c.buttons.size());
        box->SetButton(c.buttons.back(), "Go");
        EXPECT_EQ(box->GetButton(c.buttons.back())->GetComponentInChildren<UI::UIText>()->text(), "Go");
        // Pressing also ends the showing, before the list its callback refers to goes out of
        // scope.
        EXPECT_TRUE(Press(box, c.buttons.back()));
        EXPECT_EQ(reported, std::vector<Type>{c.buttons.back()});
        harness.StepFrames(1);
    }
}

TEST_F(DialogBoxTest, AYesCallbackThatOpensASecondBoxHandsItTheBackKey) {
    // Declared outside the callback, which fills it by reference while the first box is being
    // answered.
    DialogBox* second = nullptr;
    DialogBox* first = DialogBox::SetYesOrNo(
                           "", "Give up?", "",
                           [this, &second] {
                               answers.push_back("first yes");
                               second = DialogBox::SetOk("", "Gave up.", "", Note("second ok"))->Open();
                           },
                           Note("first no"))
                           ->Open();
    ASSERT_NE(first, nullptr);
    // The callback runs inside the press, so the second box is already open when the press
    // returns.
    EXPECT_TRUE(Press(first, Type::Yes));
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(first->IsAlive());
    EXPECT_TRUE(game->IsOpened(second));
    EXPECT_EQ(game->GetLastOpened(), second);
    EXPECT_EQ(second->txtMsg->text(), "Gave up.");
    EXPECT_EQ(AndroidBack::count(), 1) << "the first box's handler went with it";

    // The one remaining handler belongs to the second box, so the key must answer that one and
    // leave nothing registered.
    AndroidBack::Press();
    EXPECT_EQ(answers, (std::vector<std::string>{"first yes", "second ok"}));
    EXPECT_EQ(AndroidBack::count(), 0);
}

}  // namespace
