// The HUD canvas: elements found by name (inactive ones too), the hide/restore snapshot stack, and
// the fade and turn-off switches.
#include "ui/hud/Hud.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Object;

// An empty HudBase subclass gives the tests a concrete element type to attach and to ask GetUI
// for.
struct Gauge : UI::HudBase {};

class HudTest : public ::testing::Test {
protected:
    // Builds Hud with a Panel holding A, B (with Hp inside) and C, plus Timer beside the panel. C
    // and Timer are switched off before the Hud component is added, so the lookup has inactive
    // objects to deal with from the start.
    HudTest() {
        Object* root = Object::Create("Hud");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        Object* panel = Object::Create("Panel", root);
        for (const char* name : {"A", "B", "C"}) Object::Create(name, panel);
        panel->Find("C")->SetActive(false);
        Object::Create("Hp", panel->Find("B"))->AddComponent<Gauge>();
        Object* hidden = Object::Create("Timer", root);
        hidden->AddComponent<Gauge>();
        hidden->SetActive(false);
        hud = root->AddComponent<UI::Hud>();
        this->panel = panel;
    }
    // Reads each child's own flag in child order, so the result lists A, B, C and then whatever a
    // test created later.
    std::vector<bool> Flags() const {
        std::vector<bool> flags;
        for (Object* child : panel->Children()) flags.push_back(child->ActiveSelf());
        return flags;
    }

    engine::testing::Harness harness;
    UI::Hud* hud = nullptr;
    Object* panel = nullptr;
};

TEST_F(HudTest, FindsItsElementsAndItsPanel) {
    EXPECT_EQ(UI::Hud::In(), hud);
    EXPECT_EQ(hud->panelTm.Get(), panel);
    ASSERT_NE(hud->GetUI("Timer"), nullptr);  // inactive elements are found too
    EXPECT_EQ(hud->GetUI<Gauge>("Hp")->hud.Get(), hud);
    EXPECT_EQ(hud->GetUI("Nothing"), nullptr);
    EXPECT_TRUE(harness.LogLines().Contains("[HUD] Found Element - Hp"));
}

TEST_F(HudTest, PopHideRestoresTheFlagsOfThePush) {
    hud->PopHide();  // empty stack: nothing
    EXPECT_EQ(Flags(), (std::vector<bool>{true, true, false}));

    // The snapshot taken here is {true, true, false}. One flag is then turned off and another on,
    // so the pop has to undo changes in both directions.
    hud->PushHide();
    hud->Hide("A");
    panel->Find("C")->SetActive(true);
    EXPECT_EQ(Flags(), (std::vector<bool>{false, true, true}));
    hud->PopHide();
    EXPECT_EQ(Flags(), (std::vector<bool>{true, true, false}));

    // The list names the exceptions: C ends up shown although it was inactive, while A and B go
    // off. HideAll pushes a snapshot of its own, which is why a bare PopHide undoes it and the
    // depth returns to 0.
    hud->HideAll({"C"});
    EXPECT_EQ(Flags(), (std::vector<bool>{false, false, true}));
    Object::Create("Late", panel);  // not in the snapshot: left alone
    hud->PopHide();
    EXPECT_EQ(Flags(), (std::vector<bool>{true, true, false, true}));
    EXPECT_EQ(hud->HideDepth(), 0u);
}

TEST_F(HudTest, FadeAndTurnOff) {
    hud->FadeAll(true);
    harness.StepSeconds(0.35);
    EXPECT_FLOAT_EQ(hud->canvasGroup->Alpha(), 0.0f);
    hud->FadeAll(false);
    // Stops partway through the fade in, since 0.35 s is the time the other steps allow for a
    // whole fade. A fade that was completed on being replaced would show an alpha of 1 on the next
    // check.
    harness.StepSeconds(0.15);
    hud->FadeAll(true);  // the fade in is killed where it stands, not completed
    EXPECT_LT(hud->canvasGroup->Alpha(), 1.0f);
    harness.StepSeconds(0.35);
    EXPECT_FLOAT_EQ(hud->canvasGroup->Alpha(), 0.0f);

    hud->TurnOff(true);
    EXPECT_FALSE(hud->Owner()->ActiveSelf());
    hud->TurnOff(false);
    EXPECT_TRUE(hud->Owner()->ActiveSelf());
}

// The object has the expected name but carries a plain UICanvas, so a lookup by name alone would
// give a wrong match here.
TEST(HudAloneTest, AnotherCanvasNamedHudIsNotTheHud) {
    engine::testing::Harness harness;
    EXPECT_EQ(UI::Hud::In(), nullptr);
    Object::Create("Hud")->AddComponent<UICanvas>();
    EXPECT_EQ(UI::Hud::In(), nullptr);
}

}  // namespace
