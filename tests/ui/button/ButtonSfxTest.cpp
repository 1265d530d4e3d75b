// The press pulse: grows to its scale in 0.11 s and holds while pressed, springs back after the
// release, and a disable leaves the target at scale 1.
#include "ui/button/ButtonSfx.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Object;

class ButtonSfxTest : public ::testing::Test {
protected:
    ButtonSfxTest() {
        Object* object = Object::Create("sfx");
        rect = object->AddComponent<engine::RectTransform>();
        button = object->AddComponent<engine::Button>();
        sfx = object->AddComponent<UI::ButtonSfx>();
        sfx->Reset();
        h.StepFrames(1);
    }
    float Scale() const { return rect->Tf().LocalScale().x; }
    void Down() {
        engine::PointerEventData data;
        sfx->OnPointerDown(data);
    }
    void Up() {
        engine::PointerEventData data;
        sfx->OnPointerUp(data);
    }

    engine::testing::Harness h;
    engine::RectTransform* rect = nullptr;
    engine::Button* button = nullptr;
    UI::ButtonSfx* sfx = nullptr;
};

TEST_F(ButtonSfxTest, GrowsHoldsAndSpringsBackInUnscaledTime) {
    engine::Time::SetScale(0);  // a paused game still gives the pulse
    Down();
    h.StepSeconds(0.13);
    EXPECT_NEAR(Scale(), 1.1f, 1e-4f);
    h.StepSeconds(1.0);
    EXPECT_NEAR(Scale(), 1.1f, 1e-4f) << "held while pressed";
    Up();  // no sound manager: no sound and no fault
    h.StepSeconds(0.05);
    EXPECT_NE(Scale(), 1.1f);
    h.StepSeconds(0.2);
    EXPECT_NEAR(Scale(), 1.0f, 1e-4f);
    engine::Time::SetScale(1);
}

TEST_F(ButtonSfxTest, DisableMidPulseRestoresScaleAndLockedButtonDoesNotPulse) {
    Down();
    h.StepSeconds(0.05);
    sfx->SetEnabled(false);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    h.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);

    sfx->SetEnabled(true);
    button->SetInteractable(false);
    Down();
    h.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

}  // namespace
