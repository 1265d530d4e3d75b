// Text widgets: the stick-out punch and its options, localized labels following their ids through
// starts, re-enables and language changes, and the fixed label formats.
#include "ui/text/UIText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "data/tables/Lang.h"
#include "data/tables/TableTestFixture.h"
#include "engine/io/Preferences.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/SceneObjectEx.h"
#include "ui/text/LangTmp.h"
#include "ui/text/LangTxt.h"
#include "ui/text/RichTxt.h"
#include "ui/text/SysLangTxt.h"
#include "ui/text/UITools.h"

namespace {

using engine::Object;
using UI::UIText;

// A rich label that counts how often code writes it.
class CountingTxt : public UI::RichTxt {
public:
    int writes = 0;

protected:
    // Counts before passing the text on, so a test can tell a skipped write from a write of the
    // same text; comparing text() alone could not.
    void WriteText(std::string_view str) override {
        ++writes;
        RichTxt::WriteText(str);
    }
};

// Adds the engine Text before the widget. A widget created without one has a null rt(), as the
// bare label further down shows.
template <class T>
T* MakeLabel(const char* name, Object* parent = nullptr) {
    Object* object = Object::Create(name, parent);
    object->AddComponent<engine::Text>();
    return object->AddComponent<T>();
}

// Reads through rt(), so the label must have a Text. The x axis stands for the whole punch here.
float ScaleX(const UIText& label) {
    return label.rt()->Tf().LocalScale().x;
}

class UITextPunchTest : public ::testing::Test {
protected:
    engine::testing::Harness harness;
};

TEST_F(UITextPunchTest, StickOutPunchesOnlyWhenAskedOrWhenTheTextChanges) {
    struct Case {
        const char* what;
        const char* shown;
        const char* next;
        UIText::Option opt;
        // Whether SetText reaches WriteText at all, kept apart from punches because the two do not
        // go together: new text under None is written without a punch.
        bool writes;
        bool punches;
    };
    // PlayAniOnChanged compares first, so "12" over "12" neither writes nor punches, while "12"
    // over "11" does both. PlayAni skips that comparison: the same "12" is written again and
    // punched. None leaves out just the animation, so "11" still becomes "12".
    const Case cases[] = {
        {"same text, only on change", "12", "12", UIText::Option::PlayAniOnChanged, false, false},
        {"new text, only on change", "11", "12", UIText::Option::PlayAniOnChanged, true, true},
        {"same text, always", "12", "12", UIText::Option::PlayAni, true, true},
        {"new text, never", "11", "12", UIText::Option::None, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* label = MakeLabel<CountingTxt>("counter");
        label->SetText(c.shown);
        // The setup call above went through WriteText as well; clearing the count leaves only the
        // write under test.
        label->writes = 0;
        label->SetText(c.next, c.opt);
        EXPECT_EQ(label->text(), c.next);
        EXPECT_EQ(label->writes, c.writes ? 1 : 0);
        EXPECT_EQ(engine::Tweens::IsTweening(&label->rt()->Tf()), c.punches);
        Object::Destroy(label->Owner());
        harness.StepFrames(1);
    }

    // SetTextVar(str, true) never animates, SetTextVar(str, false) does on a change.
    auto* label = MakeLabel<CountingTxt>("var");
    label->SetTextVar("5", true);
    EXPECT_FALSE(engine::Tweens::IsTweening(&label->rt()->Tf()));
    // The number is turned into text and compared like any other: "6" differs from the "5" shown,
    // so it is written and the label punches.
    label->SetVal(6, UIText::Option::PlayAniOnChanged);
    EXPECT_EQ(label->text(), "6");
    EXPECT_TRUE(engine::Tweens::IsTweening(&label->rt()->Tf()));
}

TEST_F(UITextPunchTest, QuickPunchesNeverAccumulateScale) {
    auto* label = MakeLabel<UI::RichTxt>("gold");
    label->StickOut();
    // Stops partway through the punch. The assertion below makes sure the label really is off
    // scale 1; otherwise the restart check would pass without testing anything.
    harness.StepSeconds(0.05);
    ASSERT_GT(std::abs(ScaleX(*label) - 1.0f), 0.01f) << "the first punch should be swinging";

    // The second punch starts from the finished first one, so the label swings about scale 1 and
    // settles exactly there.
    label->StickOut();
    // No frame has run since the second StickOut, so exactly 1 here means the first punch was
    // completed before the new one began.
    EXPECT_FLOAT_EQ(ScaleX(*label), 1.0f);
    float largest = 1.0f;
    for (int frame = 0; frame < 30; ++frame) {
        harness.StepFrames(1);
        largest = std::max(largest, ScaleX(*label));
    }
    // The peak over 30 frames may not exceed one punch's worth of scale. Had the second punch
    // started from an already enlarged label, the two would add up and break this bound. The small
    // extra term absorbs float rounding.
    EXPECT_LE(largest, 1.0f + UIText::kStickOutScale + 1e-4f);
    EXPECT_FLOAT_EQ(ScaleX(*label), 1.0f);
    EXPECT_FLOAT_EQ(label->rt()->Tf().LocalScale().z, 1.0f);

    // Disabling mid-punch lands it on its final scale.
    label->StickOut();
    harness.StepSeconds(0.05);
    // Disabling has to finish the tween and not just stop it, or the label would stay frozen at an
    // in-between scale.
    label->SetEnabled(false);
    EXPECT_FLOAT_EQ(ScaleX(*label), 1.0f);
    EXPECT_FALSE(engine::Tweens::IsTweening(&label->rt()->Tf()));

    // Without a label there is nothing to punch or write, and nothing fails.
    auto* bare = Object::Create("bare")->AddComponent<UI::RichTxt>();
    EXPECT_EQ(bare->rt(), nullptr);
    // StickOut still returns the label when it has no Text, so the chained SetText is reached and
    // text() reads as empty.
    bare->StickOut("3", false).SetText("4");
    EXPECT_EQ(bare->text(), "");
}

TEST_F(UITextPunchTest, SettersChainFormatAndFillLabelsByPath) {
    auto* label = MakeLabel<UI::RichTxt>("label");
    // SetFormat returns the label, which is what lets SetColor follow in the same statement.
    label->SetFormat("{0} / {1}", 3, 10).SetColor(engine::Color(1, 0, 0, 1));
    EXPECT_EQ(label->text(), "3 / 10");
    // Replaces the alpha alone; the red set above must survive.
    label->SetAlpha(0.25f);
    EXPECT_EQ(label->color(), engine::Color(1, 0, 0, 0.25f));
    // A format that cannot apply is logged and the label keeps its text.
    label->SetFormat("{3}", 1);
    EXPECT_EQ(label->text(), "3 / 10");
    EXPECT_TRUE(harness.LogLines().Contains("SetFormat"));

    EXPECT_EQ(UIText::ToLv(7), "Lv.7");
    EXPECT_EQ(UIText::ToFrac(3, 10), "3 / 10");
    EXPECT_EQ(UIText::ToComma(1234567), "1,234,567");
    EXPECT_EQ(UIText::GetUnit(""), "");

    // SceneObjectEx::Set writes a widget's text; a value that is no text clears it.
    Object* box = Object::Create("box");
    auto* title = MakeLabel<UI::LangTxt>("Title", Object::Create("Headline", box));
    // The path starts below box, so box itself is not named in it. The call returns box and not
    // the widget it wrote to.
    EXPECT_EQ(SceneObjectEx::Set<UIText>(box, "Headline/Title", "Greetings"), box);
    EXPECT_EQ(title->text(), "Greetings");
    SceneObjectEx::Set<UI::LangTxt>(box, "Headline/Title", 3.5);
    EXPECT_EQ(title->text(), "");
}

// --- localized labels over the fixture text tables: "hello" is Hello / 안녕, "sys_ok" OK / 확인 ---

class LangLabelTest : public tabletest::LoadedTables {
protected:
    // Sets the language explicitly, so the expected English texts do not depend on what was stored
    // before.
    LangLabelTest() { UseLanguage(engine::SystemLanguage::English); }

    // Stores the language as an integer preference and tells no label about it. Labels that
    // already exist keep their text until OnChangeLang is called on them.
    void UseLanguage(engine::SystemLanguage language) {
        engine::Preferences::Default().SetInt(Tables::kLangPreference, static_cast<int32_t>(language));
    }

    // Builds a label as a saved screen would hold it: the template goes straight into textUI and
    // the id into the langID field. SetText is avoided because it would end the following. langID
    // is the design-time id, while langId() reports the one followed now.
    template <class T>
    T* Label(const char* id, bool sys = false) {
        T* label = MakeLabel<T>("label");
        label->textUI->SetText("template text");
        label->langID = id;
        label->isLangSys = sys;
        return label;
    }
};

TEST_F(LangLabelTest, DesignTimeIdsAreAppliedAtStartFromTheRightTable) {
    struct Case {
        const char* what;
        const char* id;
        bool sys;
        bool sysWidget;
        const char* shown;
        // The id langId() reports after the start. It stays set even when the lookup fails, so "x"
        // is still followed while the label shows Wrong Id[x].
        const char* followed;
    };
    // The flag picks the table for LangTxt, whereas SysLangTxt reads the system table even with
    // the flag false. An empty id counts as no id at all: the template stays and nothing is
    // followed.
    const Case cases[] = {
        {"game text", "hello", false, false, "Hello", "hello"},
        {"system text", "sys_ok", true, false, "OK", "sys_ok"},
        {"system widget ignores the flag", "sys_ok", false, true, "OK", "sys_ok"},
        {"missing id", "x", false, false, "Wrong Id[x]", "x"},
        {"empty id keeps the template", "", false, false, "template text", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UI::LangLabel* label = c.sysWidget ? static_cast<UI::LangLabel*>(Label<UI::SysLangTxt>(c.id, c.sys))
                                           : Label<UI::LangTxt>(c.id, c.sys);
        EXPECT_EQ(label->text(), "template text") << "nothing is applied before the start";
        // The start runs within this frame, and that is when langID is looked up.
        harness.StepFrames(1);
        EXPECT_EQ(label->text(), c.shown);
        EXPECT_EQ(label->langId(), c.followed);
    }
}

TEST_F(LangLabelTest, CodeTextEndsTheFollowingAndOnlyRichLabelsReapplyOnEnable) {
    auto* plain = Label<UI::LangTxt>("hello");
    auto* rich = Label<UI::LangTmp>("hello");
    harness.StepFrames(1);
    // SetText clears the followed id but leaves the langID field at "hello". On the re-enable the
    // rich label applies that field again and loses "Score 10"; the plain one does not look at it.
    for (UI::LangLabel* label : {static_cast<UI::LangLabel*>(plain), static_cast<UI::LangLabel*>(rich)}) {
        label->SetText("Score 10");
        EXPECT_EQ(label->langId(), "");
        label->Owner()->SetActive(false);
        label->Owner()->SetActive(true);
    }
    EXPECT_EQ(plain->text(), "Score 10");
    EXPECT_EQ(rich->text(), "Hello");
    EXPECT_TRUE(rich->textUI->RichText());

    // Following an id set from code; writing the id's text keeps following it.
    plain->SetLangId("sys_ok");
    EXPECT_EQ(plain->text(), "Wrong Id[sys_ok]");
    EXPECT_EQ(plain->langId(), "sys_ok");
    // ResetLang writes the text of the design-time langID and leaves the followed id alone, so
    // "Hello" is shown while langId() still says "sys_ok".
    plain->ResetLang();
    EXPECT_EQ(plain->text(), "Hello");
    EXPECT_EQ(plain->langId(), "sys_ok");
}

TEST_F(LangLabelTest, ALanguageChangeReachesNewLabelsAndLabelsToldOfIt) {
    Object* screen = Object::Create("screen");
    auto* label = MakeLabel<UI::LangTxt>("title", screen);
    label->langID = "hello";
    auto* rich = MakeLabel<UI::LangTmp>("rich", screen);
    rich->langID = "hello";
    harness.StepFrames(1);
    ASSERT_EQ(label->text(), "Hello");

    UseLanguage(engine::SystemLanguage::Korean);
    // Only the rich label is told. The plain one goes on showing "Hello", which the last check of
    // this test relies on.
    rich->OnChangeLang(engine::SystemLanguage::Korean);
    EXPECT_EQ(rich->text(), "안녕");
    // A rebuilt screen (what the lobby's language choice does) applies its ids in the new language.
    Object* rebuilt = Object::Instantiate(*screen);
    harness.StepFrames(1);
    EXPECT_EQ(SceneObjectEx::Get<UI::LangTxt>(rebuilt, "title")->text(), "안녕");
    EXPECT_EQ(UIText::GetUnit("hello"), "안녕");

    // A row without a text for the language is logged; the label keeps what it shows.
    label->SetLangId("english_only");
    EXPECT_EQ(label->text(), "Hello");
    EXPECT_GE(ErrorsWith("english_only"), 1u);
}

// Uses the sandbox without the fixture that loads the tables, so the start finds nothing to look
// in. The id is followed all the same, and the template stays instead of a Wrong Id text.
TEST(LangLabelWithoutTablesTest, LabelsKeepTheirTextWhileNoTablesAreLoaded) {
    engine::testing::Harness harness;
    tabletest::TableSandbox sandbox(tabletest::FixtureRoot());
    auto* label = MakeLabel<UI::LangTxt>("label");
    label->textUI->SetText("template text");
    label->langID = "hello";
    harness.StepFrames(1);
    EXPECT_EQ(label->text(), "template text");
    EXPECT_EQ(label->langId(), "hello");
    EXPECT_TRUE(harness.LogLines().Contains("not loaded"));
}

TEST(UIToolsTest, LabelFormats) {
    struct Case {
        std::string actual;
        std::string expected;
    };
    // ToTime drops whole hours: 3725 seconds are 1 h 2 min 5 s and show as 2:05. ToDate leaves out
    // the seconds. A zero multiplier gives an empty string, and ToPercentPlus scales by 100, so
    // 0.25 becomes 25. GetStatText rounds to one decimal, 1.25 to 1.3, and treats zero as a gain.
    // BigNum expectations go through ToString, so they do not pin its number format.
    const Case cases[] = {
        {UI::UITools::ToTime(TimeSpan::FromSeconds(75)), "1:15"},
        {UI::UITools::ToTime(TimeSpan::FromSeconds(3725)), "2:05"},
        {UI::UITools::ToTime(TimeSpan::FromSeconds(9)), "0:09"},
        {UI::UITools::ToDate(TimeSpan(2, 3, 4, 5)), "2D 3h 4m"},
        {UI::UITools::ToLv(12), "Lv.12"},
        {UI::UITools::ToGrade(3), "★ 3"},
        {UI::UITools::ToCnt(4, 10), "4 / 10"},
        {UI::UITools::ToMulti(3), "X 3"},
        {UI::UITools::ToMulti(BigNum(0.0)), ""},
        {UI::UITools::ToMulti(BigNum(2.0)), "X " + BigNum(2.0).ToString()},
        {UI::UITools::ToPercentPlus(BigNum(0.25)), "+" + BigNum(25.0).ToString() + "%"},
        {UI::UITools::GetStatText("Atk", 1.25f), "Atk + <color=lime>1.3</color>"},
        {UI::UITools::GetStatText("Atk", -1.5f), "Atk - -1.5"},
        {UI::UITools::GetStatText("Atk", 0.0f), "Atk + <color=lime>0.0</color>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected);
    // Compared with the engine's own percent format, so the test does not fix its spacing or
    // decimals.
    EXPECT_EQ(UI::UITools::ToPercent(0.5f), engine::Format("{0:P}", 0.5f));
}

}  // namespace
