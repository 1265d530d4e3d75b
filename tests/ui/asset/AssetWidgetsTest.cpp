// Amount widgets: the cost bar and its text for every amount type (a zero cost included), the
// currency label's refresh, punch and change text, and the floating amount text's trip through the
// timed keyed pool.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "app/timedpool/TimeoutPoolManager.h"
#include "engine/core/Object.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/BigNum.h"
#include "ui/asset/UIAssetChanger.h"
#include "ui/asset/UIAssetText.h"
#include "ui/asset/UICost.h"
#include "ui/text/RichTxt.h"

namespace {

using engine::Object;
using UI::RichTxt;

// A rich label counting how often code writes it.
class CountingTxt : public RichTxt {
public:
    // Counts writes, not changes of text, so a test can tell a skipped refresh from one that wrote
    // the same string again. Tests set it back to 0 before the call they measure.
    int writes = 0;

protected:
    // Counts first, then passes the string on, so text() still returns what was written.
    void WriteText(std::string_view str) override {
        ++writes;
        RichTxt::WriteText(str);
    }
};

// T lets a test put a counting label where a plain one would go. The caller gets the component and
// reaches its object through Owner().
template <class T = RichTxt>
T* MakeLabel(const char* name, Object* parent) {
    Object* object = Object::Create(name, parent);
    object->AddComponent<engine::RectTransform>();
    auto* label = object->AddComponent<T>();
    label->textUI = object->AddComponent<engine::Text>();
    return label;
}

// --- cost ---

class UICostTest : public ::testing::Test {
protected:
    // Built inactive, as a template is, so the settings are in place when it is created.
    UI::UICost* Make(bool isSlider) {
        Object* root = Object::Create("Cost");
        root->SetActive(false);
        auto* cost = root->AddComponent<UI::UICost>();
        Object* bar = Object::Create("Slider", root);
        cost->slider = bar->AddComponent<engine::Slider>();
        cost->imgFill = Object::Create("Fill", bar)->AddComponent<engine::Image>();
        cost->imgResBack = Object::Create("ResBack", root)->AddComponent<engine::Image>();
        cost->txtCost = MakeLabel("Cost", root);
        Object* maxObject = Object::Create("MaxLv", root);
        // The max-level text is a plain engine text that the widget switches by its Enabled flag,
        // while the cost label is switched by its object's active state. The checks below differ
        // for that reason.
        cost->txtMaxLv = maxObject->AddComponent<engine::Text>();
        cost->fillColor = engine::Color::Red();
        cost->isSlider = isSlider;
        // Creation runs here and applies fillColor and isSlider, so both have to be set above this
        // line.
        root->SetActive(true);
        cost->slider->SetValue(0.5f);  // so that a refresh that leaves it alone shows
        return cost;
    }

    engine::testing::Harness harness;
};

TEST_F(UICostTest, CreationShowsTheBarOrTheIconBackground) {
    for (bool isSlider : {true, false}) {
        SCOPED_TRACE(isSlider ? "with a bar" : "with an icon");
        UI::UICost* cost = Make(isSlider);
        // The two displays exclude each other: with a bar the slider object is active and the
        // background image disabled, without one the reverse. The fill colour is applied in both
        // modes.
        EXPECT_EQ(cost->slider->Owner()->ActiveSelf(), isSlider);
        EXPECT_EQ(cost->imgResBack->Enabled(), !isSlider);
        EXPECT_EQ(cost->imgFill->GetColor(), engine::Color::Red());
    }
}

TEST_F(UICostTest, BarFollowsCurOverCostAndStaysAtZeroWhenEitherIsZero) {
    // The literal types in each refresh pick the overload: 1.5f is float, 3.0 is double, 1 is int.
    // Changing a literal's type would quietly test another one.
    struct Case {
        const char* what;
        std::function<void(UI::UICost&)> refresh;
        float bar;
        const char* costText;
    };
    // The bar is cur / cost, as in 1.5 / 6 = 0.25 or 500 / 2000 = 0.25, and the text shows the
    // cost alone. In the int row 1 / 4 would be 0 as a whole quotient. Big numbers of a thousand
    // and up get a unit letter, so 2000 reads 2.00a.
    const Case cases[] = {
        {"float", [](UI::UICost& c) { c.Refresh(false, 1.5f, 6.0f, "MAX"); }, 0.25f, "6"},
        {"float, cost 0", [](UI::UICost& c) { c.Refresh(false, 5.0f, 0.0f, "MAX"); }, 0.0f, "0"},
        {"float, cur 0", [](UI::UICost& c) { c.Refresh(false, 0.0f, 2.5f, "MAX"); }, 0.0f, "2.5"},
        {"double", [](UI::UICost& c) { c.Refresh(false, 3.0, 4.0, "MAX"); }, 0.75f, "4"},
        {"double, cost 0", [](UI::UICost& c) { c.Refresh(false, 3.0, 0.0, "MAX"); }, 0.0f, "0"},
        {"int: a fraction, not a whole quotient", [](UI::UICost& c) { c.Refresh(false, 1, 4, "MAX"); }, 0.25f,
         "4"},
        {"int, cost 0", [](UI::UICost& c) { c.Refresh(false, 7, 0, "MAX"); }, 0.0f, "0"},
        {"big number", [](UI::UICost& c) { c.Refresh(false, BigNum(500.0), BigNum(2000.0), "MAX"); }, 0.25f,
         "2.00a"},
        {"big number, cost 0", [](UI::UICost& c) { c.Refresh(false, BigNum(500.0), BigNum::zero, "MAX"); },
         0.0f, "0"},
        {"big number, cur 0", [](UI::UICost& c) { c.Refresh(false, BigNum::zero, BigNum(1.0, 2u), "MAX"); },
         0.0f, "1.00b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new widget for each case brings the bar back to 0.5, so an expected 0 proves that the
        // refresh wrote it and did not just leave it there.
        UI::UICost* cost = Make(true);
        c.refresh(*cost);
        EXPECT_FLOAT_EQ(cost->slider->Value(), c.bar);
        EXPECT_EQ(cost->txtCost->text(), c.costText);
        EXPECT_TRUE(cost->txtCost->Owner()->ActiveSelf());
        EXPECT_FALSE(cost->txtMaxLv->Enabled());
    }
}

TEST_F(UICostTest, MaxLevelReplacesTheCostAndAReusedWidgetShowsItsCostAgain) {
    UI::UICost* cost = Make(false);
    // With a bar, 3 / 4 would have given 0.75.
    cost->Refresh(true, 3, 4, "MAX LV");
    EXPECT_FLOAT_EQ(cost->slider->Value(), 0.5f);  // no bar shown: left alone
    EXPECT_TRUE(cost->txtMaxLv->Enabled());
    EXPECT_EQ(cost->txtMaxLv->GetText(), "MAX LV");
    EXPECT_FALSE(cost->txtCost->Owner()->ActiveSelf());

    // The same widget goes back from max level to a cost, so this refresh has to undo both
    // switches: disable the max text and activate the cost label's object again.
    cost->Refresh(false, 3, 40, "MAX LV");
    EXPECT_FALSE(cost->txtMaxLv->Enabled());
    EXPECT_TRUE(cost->txtCost->Owner()->ActiveSelf());
    EXPECT_EQ(cost->txtCost->text(), "40");
}

// --- currency label ---

class UIAssetChangerTest : public ::testing::Test {
protected:
    // The counting label doubles as the text written and, through its owner, as the object that is
    // punched. The fixture keeps its own pointer to read the writes and the scale.
    UIAssetChangerTest() {
        Object* root = Object::Create("Gold");
        changer = root->AddComponent<UI::UIAssetChanger>();
        label = MakeLabel<CountingTxt>("Label", root);
        changer->tmpTxt = label;
        changer->trfTxt = label->Owner();
        changer->trfVariation = Object::Create("Variation", root);
    }

    // Asks for tweens running on the label's transform, the one whose scale ScaleX reads.
    bool Punching() const { return engine::Tweens::IsTweening(&label->Owner()->Tf()); }
    float ScaleX() const { return label->Owner()->Tf().LocalScale().x; }

    engine::testing::Harness harness;
    UI::UIAssetChanger* changer = nullptr;
    CountingTxt* label = nullptr;
};

TEST_F(UIAssetChangerTest, FirstRefreshWritesWithoutPunchAndARepeatChangesNothingUnlessForced) {
    changer->RefreshUI(0, true);  // a first zero is still written
    EXPECT_EQ(label->text(), "0");
    EXPECT_FALSE(Punching());
    EXPECT_TRUE(changer->strBuilder.empty());

    // The amount does change here, from 0 to 120. It is the true flag that holds back both the
    // punch and the difference text.
    changer->RefreshUI(120, true);
    EXPECT_EQ(label->text(), "120");
    EXPECT_FALSE(Punching());
    EXPECT_TRUE(changer->strBuilder.empty());

    // Cleared so that only the repeat counts. An unchanged amount must not reach the label at all.
    label->writes = 0;
    changer->RefreshUI(120);
    EXPECT_EQ(label->writes, 0);
    EXPECT_FALSE(Punching());

    // The last argument forces the refresh: the label is written once and punched although the
    // amount is still 120.
    changer->RefreshUI(120, false, true);
    EXPECT_EQ(label->writes, 1);
    EXPECT_TRUE(Punching());

    // The big-number refresh keeps its own last amount.
    changer->RefreshUI(BigNum(1500.0), true);
    EXPECT_EQ(label->text(), "1.50a");
    label->writes = 0;
    // 1.5 with one unit step equals 1500, so this is a repeat and the new format alone does not
    // cause a write. Only the forced call below applies it, turning 1.50a into 1.5a.
    changer->RefreshUI(BigNum(1.5, 1u), false, "0.0");  // the same amount, written another way
    EXPECT_EQ(label->writes, 0);
    changer->RefreshUI(BigNum(1.5, 1u), false, "0.0", true);
    EXPECT_EQ(label->text(), "1.5a");
}

TEST_F(UIAssetChangerTest, ChangesPunchTheirWayAndComposeTheSignedDifference) {
    struct Case {
        const char* what;
        bool showVariation;
        bool showDecrease;
        std::function<void(UI::UIAssetChanger&)> refresh;  // after a first refresh at 100
        const char* shown;
        bool up;
        const char* variation;  // "" when none is composed
    };
    // Each difference is taken from 100: 105 gives +5, 97 gives -3, 2600 gives +2500 shown as
    // +2.5a, and 40 gives -60. A decrease is composed only when both switches are on.
    const Case cases[] = {
        {"int increase", true, false, [](UI::UIAssetChanger& c) { c.RefreshUI(105); }, "105", true, "+5"},
        {"int decrease, hidden", true, false, [](UI::UIAssetChanger& c) { c.RefreshUI(97); }, "97", false,
         ""},
        {"int decrease, shown", true, true, [](UI::UIAssetChanger& c) { c.RefreshUI(97); }, "97", false,
         "-3"},
        {"no variation", false, true, [](UI::UIAssetChanger& c) { c.RefreshUI(105); }, "105", true, ""},
        {"big increase", true, false,
         [](UI::UIAssetChanger& c) { c.RefreshUI(BigNum(2600.0), false, "0.0"); }, "2.6a", true, "+2.5a"},
        {"big decrease, shown", true, true, [](UI::UIAssetChanger& c) { c.RefreshUI(BigNum(40.0)); }, "40",
         false, "-60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        changer->showVariation = c.showVariation;
        changer->showDecrease = c.showDecrease;
        // All cases share one changer, so text left by the case before could pass for a new
        // difference.
        changer->strBuilder.clear();
        // The integer and big-number refreshes each remember their own last amount, so both are
        // set to 100 before the case runs either one. The true flag keeps these two calls from
        // punching.
        changer->RefreshUI(100, true);
        changer->RefreshUI(BigNum(100.0), true);
        c.refresh(*changer);
        EXPECT_EQ(label->text(), c.shown);
        EXPECT_EQ(changer->strBuilder, c.variation);
        // An increase has to be above the rest scale of 1 at this point and a decrease below it.
        // The second check demands a real distance from 1, since a scale of exactly 1 would pass
        // as a decrease.
        harness.StepSeconds(0.1);  // a third into the punch: off the rest scale on its own side
        EXPECT_EQ(ScaleX() > 1.0f, c.up) << ScaleX();
        EXPECT_GT(std::abs(ScaleX() - 1.0f), 1e-3f) << ScaleX();
        // At 0.35 s the punch is over and the scale is back at 1, so the next case starts from
        // rest.
        harness.StepSeconds(0.25);
        EXPECT_NEAR(ScaleX(), 1.0f, 1e-4f);
    }
}

// A fractional amount must not reach the integer refresh and lose its fraction.
template <class T>
concept RefreshesWith = requires(UI::UIAssetChanger& c, T amount) {
    // Only asks whether the call compiles; nothing runs. A double converts to int32_t without a
    // cast, so an unguarded integer overload would accept 2.7 and show 2.
    c.RefreshUI(amount);
};
// Breaks the build, not a test, if an overload starts to accept a fractional type. The line below
// makes sure the two intended types still work.
static_assert(!RefreshesWith<double> && !RefreshesWith<float>);
static_assert(RefreshesWith<BigNum> && RefreshesWith<int32_t>);

TEST_F(UIAssetChangerTest, IntegerChangeAcrossTheWholeRangeIsNotWrapped) {
    // The difference is 2147483647 + 2147483648 = 4294967295, which does not fit in 32 signed
    // bits, so it has to be computed in a wider type.
    changer->RefreshUI(std::numeric_limits<int32_t>::min(), true);
    changer->RefreshUI(std::numeric_limits<int32_t>::max());
    EXPECT_EQ(changer->strBuilder, "+4294967295");
}

TEST_F(UIAssetChangerTest, WithoutPopAniNothingPunchesAndDisablingLandsRunningTweens) {
    // With popAni off, the change from 1 to 2 would otherwise punch, as it lacks the flag that
    // marks a first refresh.
    changer->popAni = false;
    changer->RefreshUI(1, true);
    changer->RefreshUI(2);
    EXPECT_FALSE(Punching());

    changer->popAni = true;
    // A floating text is placed under the variation object by hand, so that a second set of
    // tweens, its move and fade, runs beside the label's punch. Here the label itself is the part
    // that moves.
    auto* floating = changer->trfVariation->AddComponent<UI::UIAssetText>();
    floating->tmpTxt = MakeLabel("Amount", changer->trfVariation.Get());
    floating->trfMove = floating->tmpTxt->Owner();
    floating->ShowText(true, "+1", engine::Color::Green());
    changer->RefreshUI(3);
    // Stops early in the tweens, so the values checked below can only come from the disable.
    harness.StepSeconds(0.05);
    ASSERT_TRUE(Punching());
    // Disabling must finish the tweens, not just drop them: the label is at scale 1, and the
    // floating text under it is at its end height of 20 and fully faded.
    changer->SetEnabled(false);
    EXPECT_FALSE(Punching());
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(floating->trfMove->Tf().LocalPosition().y, 20.0f);
    EXPECT_FLOAT_EQ(floating->tmpTxt->alpha(), 0.0f);
}

// --- floating amount text ---

class UIAssetTextTest : public ::testing::Test {
protected:
    // Three nested objects: the root is what the pool takes back, Move rises or falls, and Txt
    // fades. The pool key is set here because the text needs it to return.
    UIAssetTextTest() {
        Object* root = Object::Create("AssetText");
        text = root->AddComponent<UI::UIAssetText>();
        text->SetPoolKey("AssetText");
        text->tmpTxt = MakeLabel("Txt", Object::Create("Move", root));
        text->trfMove = text->tmpTxt->Owner()->Parent();
        holder = Object::Create("Holder");
        // Away from the origin, so a text placed at its holder can be told from one left at zero.
        holder->Tf().SetPosition({30, 40, 0});
        root->SetParent(holder);
    }

    engine::testing::Harness harness;
    UI::UIAssetText* text = nullptr;
    Object* holder = nullptr;
};

TEST_F(UIAssetTextTest, RisesFadesAndReturnsToItsPoolAfterOneSecond) {
    Object* self = text->Owner();
    // A place other than the holder's, so the later check at 30, 40 shows that reuse does not keep
    // it.
    text->SetPosition({50, 60, 0});
    text->ShowText(true, "+25", engine::Color::Green());
    EXPECT_EQ(text->tmpTxt->text(), "+25");
    // By 0.55 s the rise of 20 is complete while the text is still out and mostly visible.
    harness.StepSeconds(0.55);
    EXPECT_NEAR(text->trfMove->Tf().LocalPosition().y, 20.0f, 1e-3f);
    EXPECT_GT(text->tmpTxt->alpha(), 0.5f);  // in-quart: most of the fade comes late
    EXPECT_TRUE(self->ActiveSelf());
    // Brings the total to 1.05 s, just past the return at one second.
    harness.StepSeconds(0.5);

    auto* pool = DevelopeCommon::TimeoutPoolManager::In();
    // The return has three effects: the pool counts one idle object under the key, the object is
    // inactive, and its parent is the pool's own object instead of the holder.
    EXPECT_EQ(pool->IdleCount("AssetText"), 1u);
    EXPECT_FALSE(self->ActiveSelf());
    EXPECT_EQ(self->Parent(), pool->Owner());
    // Reset for its next use: white and not moved.
    EXPECT_EQ(text->trfMove->Tf().LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(text->tmpTxt->color(), engine::Color::White());

    // Handed out again, a fall goes down.
    ASSERT_EQ(pool->Pop("AssetText"), self);
    // The test gives the popped object its holder and switches it on before Activate, which then
    // moves it to that holder's position.
    self->SetParent(holder);
    self->SetActive(true);
    text->Activate(0.0f);
    EXPECT_EQ(self->Tf().Position(), glm::vec3(30, 40, 0));  // at its new holder
    // The false flag mirrors the move: 20 down instead of 20 up over the same time.
    text->ShowText(false, "-5", engine::Color::Red());
    harness.StepSeconds(0.55);
    EXPECT_NEAR(text->trfMove->Tf().LocalPosition().y, -20.0f, 1e-3f);
}

TEST_F(UIAssetTextTest, ANewShowRestartsTheReturnAndDisablingCancelsIt) {
    text->ShowText(true, "+1", engine::Color::Green());
    harness.StepSeconds(0.7);
    text->ShowText(true, "+2", engine::Color::Green());  // the first move lands, the second starts
    EXPECT_NEAR(text->trfMove->Tf().LocalPosition().y, 20.0f, 1e-3f);
    // A return still timed from the first show would have come at 1.0 s, so being active at 1.4 s
    // proves that the second show replaced it.
    harness.StepSeconds(0.7);
    EXPECT_TRUE(text->Owner()->ActiveSelf());  // 1.4 s after the first show, 0.7 s after the second
    // Now 1.1 s after the second show, so its own return is due.
    harness.StepSeconds(0.4);
    EXPECT_FALSE(text->Owner()->ActiveSelf());

    // Brought back by hand, without Pop, to start the second half of the test from an active text.
    text->Owner()->SetParent(holder);
    text->Owner()->SetActive(true);
    text->ShowText(true, "+3", engine::Color::Green());
    // Switched off and straight on again, so the 1.5 s that follow run on an active object and a
    // return that was still pending would switch it off.
    text->Owner()->SetActive(false);
    text->Owner()->SetActive(true);
    harness.StepSeconds(1.5);
    EXPECT_TRUE(text->Owner()->ActiveSelf());  // the cancelled return never comes
    EXPECT_FLOAT_EQ(text->tmpTxt->alpha(), 0.0f);
}

TEST_F(UIAssetTextTest, WithoutAKeyItStaysOutAndSaysSo) {
    text->SetPoolKey("");
    // Called directly, without a show or any waiting, so the refusal comes from Recycle itself.
    // The object stays active and the error is logged once.
    text->Recycle();
    EXPECT_TRUE(text->Owner()->ActiveSelf());
    EXPECT_EQ(
        harness.LogLines().Count(engine::LogLevel::Error, "UIAssetText.Recycle: AssetText has no pool key"),
        1u);
}

}  // namespace
