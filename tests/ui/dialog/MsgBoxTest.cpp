// The older message box: buttons from one template with their captions, icons, items, the blind
// and back key as Cancel, and the self-closing, open-once box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "ui/AndroidBack.h"
#include "ui/UITestScreens.h"
#include "ui/dialog/DialogTemplates.h"
#include "ui/dialog/MsgBox.h"
#include "ui/text/UIText.h"
#include "ui/toggle/ActiveToggler.h"

namespace {

using UI::MsgBox;
using Type = MsgBox::ButtonType;

// Works like a small script for each box: build the parameter, open it, press something, then read
// the answer list and whether the box still lives. The templates must be registered before the
// first opening.
class MsgBoxTest : public uitest::UIFixture {
protected:
    MsgBoxTest() : UIFixture({}) {
        TemplateRegistry::Register(engine::Templates::Get(), "ui-dialog", UI::DialogTemplates::List());
    }
    engine::Delegate<void()> Note(const std::string& name) {
        return [this, name] { answers.push_back(name); };
    }
    // Dereferences the button without a check, so ask only for a type the box shows.
    static std::string Caption(MsgBox* box, Type type) {
        return box->GetButton(type)->GetComponentInChildren<UI::UIText>()->text();
    }
    std::vector<std::string> answers;
};

TEST_F(MsgBoxTest, YesNoLinesUpNoBeforeYesWithTheirCaptionsAndTheBackKeySaysNo) {
    MsgBox* box = MsgBox::SetYesNo("", "Leave?", Note("yes"), Note("no"))->Open();
    ASSERT_NE(box, nullptr);
    // Asserted, not just expected, because the next lines index both entries.
    ASSERT_EQ(box->buttonMap().size(), 2u);
    // No comes first in the row although the yes callback is the first of the two passed in.
    EXPECT_EQ(box->buttonMap()[0].first, Type::No);
    EXPECT_EQ(box->buttonMap()[1].first, Type::Yes);
    EXPECT_EQ(Caption(box, Type::No), "아니오");
    EXPECT_EQ(Caption(box, Type::Yes), "예");
    EXPECT_FALSE(box->toggleText->GetToggle(0)) << "no title";
    EXPECT_TRUE(box->toggleText->GetToggle(1));
    EXPECT_FALSE(box->toggleIcons->GetToggle(0));
    EXPECT_TRUE(box->toggleIcons->GetToggle(1)) << "the Confirm icon only";
    EXPECT_FALSE(box->toggleContent->GetToggle(0)) << "no items yet";
    EXPECT_TRUE(box->toggleContent->GetToggle(1));

    // The first item switches the item area on, and the amount 1500 appears as plain text even
    // with a null first argument.
    engine::Object* item = box->AddItem_Asset(nullptr, 1500);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(box->toggleContent->GetToggle(0));
    EXPECT_EQ(item->Find("Text")->GetComponent<UI::UIText>()->text(), "1500");
    engine::Object* swap = box->AddItem_AssetToAsset(nullptr, 3, nullptr, 40);
    EXPECT_EQ(swap->Find("Text2")->GetComponent<UI::UIText>()->text(), "40");
    // An unknown item name gives null and adds nothing, so the list stays at the two items made
    // above.
    EXPECT_EQ(box->AddItem("Nothing"), nullptr);
    EXPECT_EQ(box->itemList().size(), 2u);

    AndroidBack::Press();
    EXPECT_EQ(answers, std::vector<std::string>{"no"});
    EXPECT_FALSE(box->IsAlive());
}

TEST_F(MsgBoxTest, TheBlindAnswersCancelUnlessItIsIgnored) {
    // The same box is opened twice, differing only in whether a click on the blind counts.
    for (bool ignore : {false, true}) {
        SCOPED_TRACE(ignore);
        answers.clear();
        auto param = MsgBox::SetOkConfirmCancel("t", "m", Note("ok"), Note("cancel"));
        param->ignoreClickBlind = ignore;
        MsgBox* box = param->Open();
        ASSERT_NE(box, nullptr);
        // The blind's button sits on the box's own object, not on a child.
        box->GetComponent<engine::Button>()->Press();
        EXPECT_EQ(answers, ignore ? std::vector<std::string>{} : std::vector<std::string>{"cancel"});
        EXPECT_EQ(box->IsAlive(), ignore);
        // The ignored click left the box open, so Confirm has to answer it; this also gives the
        // next line an entry to read.
        if (ignore) box->GetButton(Type::Confirm)->GetComponent<engine::Button>()->Press();
        EXPECT_EQ(answers.back(), ignore ? "ok" : "cancel");
        harness.StepFrames(1);
    }
}

TEST_F(MsgBoxTest, AnAutoClosingOpenOnceBoxBlocksASecondAndClosesByItself) {
    MsgBox* box = MsgBox::SetAutoClose(1.0f, "t", "m", MsgBox::IconType::None, true)->Open();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->buttonMap().empty());
    EXPECT_FALSE(box->toggleContent->GetToggle(1));
    // The first box is still showing, so opening another open-once box gives null.
    EXPECT_EQ(MsgBox::SetAutoClose(1.0f, "t", "m", MsgBox::IconType::None, true)->Open(), nullptr);
    // A Ref turns false once the box is destroyed, where a raw pointer would dangle.
    const engine::Ref<MsgBox> ref(box);
    // 0.9 s is short of the one-second limit; the further 0.2 s brings it to 1.1 s, past the end.
    harness.StepSeconds(0.9);
    EXPECT_TRUE(ref);
    harness.StepSeconds(0.2);
    EXPECT_FALSE(ref);
    EXPECT_EQ(AndroidBack::count(), 0);
}

}  // namespace
