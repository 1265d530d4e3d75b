// Hold-to-repeat: the repeat timings, stops on release and drag, and a locked button that holds
// still.
#include "ui/button/ButtonRepeater.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"

namespace {

using engine::Object;

// Records each click as the seconds since the last press, so the tests can compare repeat times
// directly.
class ButtonRepeaterTest : public ::testing::Test {
protected:
    ButtonRepeaterTest() {
        Object* object = Object::Create("repeat");
        button = object->AddComponent<engine::Button>();
        repeater = object->AddComponent<ButtonRepeater>();
        repeater->Reset();
        button->onClick.Add([this] { clicks.push_back(engine::Time::RealSinceStartup() - pressedAt); });
        h.StepFrames(1);
    }
    void Press() {
        // The start time is taken before the press is delivered, because the click handler
        // subtracts it.
        pressedAt = engine::Time::RealSinceStartup();
        engine::PointerEventData data;
        repeater->OnPointerDown(data);
    }

    engine::testing::Harness h;
    engine::Button* button = nullptr;
    ButtonRepeater* repeater = nullptr;
    double pressedAt = 0;
    std::vector<double> clicks;
};

TEST_F(ButtonRepeaterTest, AOneSecondHoldRepeatsSlowlyThenFast) {
    Press();
    // The extra 0.02 s lets the repeat due at 1.0 s fall inside the step despite frame rounding.
    h.StepSeconds(1.02);
    // Nothing fires on the press itself. The first four repeats are 0.2 s apart, and from 0.8 s on
    // the gap is 0.1 s.
    const std::vector<double> expected = {0.2, 0.4, 0.6, 0.8, 0.9, 1.0};
    ASSERT_EQ(clicks.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(clicks[i], expected[i], 1.5 / 60.0) << "repeat " << i;
    // The pressing time reads 1.0 and not 1.02: it stands at the last repeat, not at the time
    // elapsed on the clock.
    EXPECT_NEAR(repeater->GetPressingTime(), 1.0f, 1e-4f);
    EXPECT_TRUE(repeater->isPressing());
}

TEST_F(ButtonRepeaterTest, ReleaseDragAndDisableStopAtOnce) {
    using Stop = void (*)(ButtonRepeater*);
    // The lambdas capture nothing, so they convert to plain function pointers and each gets the
    // repeater as its argument.
    const std::vector<std::pair<const char*, Stop>> stops = {
        {"release",
         [](ButtonRepeater* r) {
             engine::PointerEventData d;
             r->OnPointerUp(d);
         }},
        {"drag",
         [](ButtonRepeater* r) {
             engine::PointerEventData d;
             r->OnBeginDrag(d);
         }},
        {"property", [](ButtonRepeater* r) { r->SetisPressing(false); }},
    };
    for (const auto& [name, stop] : stops) {
        SCOPED_TRACE(name);
        clicks.clear();
        Press();
        h.StepSeconds(0.5);
        // Half a second holds the repeats at 0.2 s and 0.4 s; the next would come at 0.6 s, within
        // the second stepped after the stop.
        ASSERT_EQ(clicks.size(), 2u);
        stop(repeater);
        EXPECT_FALSE(repeater->isPressing());
        h.StepSeconds(1.0);
        EXPECT_EQ(clicks.size(), 2u);
    }
}

TEST_F(ButtonRepeaterTest, NotInteractableButtonDoesNotRepeat) {
    // Locked before the press, so the hold must not even begin.
    button->SetInteractable(false);
    Press();
    EXPECT_FALSE(repeater->isPressing());
    h.StepSeconds(1.0);
    EXPECT_TRUE(clicks.empty());

    // Locked in the middle of a hold: the repeats stop firing.
    button->SetInteractable(true);
    Press();
    h.StepSeconds(0.3);
    ASSERT_EQ(clicks.size(), 1u);
    // One repeat has fired at 0.2 s and the next is due at 0.4 s. Locking the button at 0.3 s must
    // hold that one back and all later ones too.
    button->SetInteractable(false);
    h.StepSeconds(1.0);
    EXPECT_EQ(clicks.size(), 1u);
}

}  // namespace
