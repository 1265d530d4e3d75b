// Shared cool-downs: the lock, its extra second, two buttons on one key and the key lookups.
#include "ui/button/ButtonCooler.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"

namespace {

using engine::Object;

// The cool-downs live in a static map shared by every cooler, so it is cleared before and after
// each test; an entry left behind would start another test's button locked.
class ButtonCoolerTest : public ::testing::Test {
protected:
    ButtonCoolerTest() { ButtonCooler::coolers().clear(); }
    ~ButtonCoolerTest() override { ButtonCooler::coolers().clear(); }

    // Builds a button with a cooler on the given key. The counter may be null when clicks are of
    // no interest; otherwise it must outlive the cooler, because the handler keeps the pointer.
    ButtonCooler* Cooler(const std::string& key, float coolTime, int* clicks) {
        // Set up while inactive, as a template is, so enabling it refreshes it.
        Object* object = Object::Create("cool_" + key);
        object->SetActive(false);
        object->AddComponent<engine::Button>();
        auto* cooler = object->AddComponent<ButtonCooler>();
        cooler->Reset();
        cooler->coolerKey = key;
        cooler->coolTime = coolTime;
        if (clicks != nullptr) cooler->onClick.Add([clicks] { ++*clicks; });
        object->SetActive(true);
        return cooler;
    }
    // Calls the handler directly, without the event system, so ignoring a click on a locked button
    // is the cooler's own work.
    static void Click(ButtonCooler* cooler) {
        engine::PointerEventData data;
        cooler->OnPointerClick(data);
    }

    engine::testing::Harness h;
};

// With a cool time of 5 s the entry stops cooling at 5 s, but the button is released only at about
// 6 s. Between the two, the key lookups already report the cool-down as over while the button is
// still locked.
TEST_F(ButtonCoolerTest, LocksForCoolTimePlusASecondAndAFrame) {
    int clicks = 0;
    ButtonCooler* cooler = Cooler("shop", 5.0f, &clicks);
    h.StepFrames(1);
    const double start = engine::Time::RealSinceStartup();
    Click(cooler);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(cooler->button->Interactable());
    EXPECT_TRUE(ButtonCooler::IsCooling("shop"));

    Click(cooler);  // a locked button ignores clicks
    EXPECT_EQ(clicks, 1);

    ASSERT_TRUE(h.StepUntil(600, [&] { return engine::Time::RealSinceStartup() - start >= 5.0; }));
    // -1 stands for no cool-down running; the empty key gives the same value.
    EXPECT_FLOAT_EQ(ButtonCooler::GetRemainedSec("shop"), -1.0f);
    EXPECT_FALSE(ButtonCooler::IsCooling("shop"));
    EXPECT_FALSE(cooler->button->Interactable()) << "the extra second still holds the lock";

    ASSERT_TRUE(h.StepUntil(600, [&] { return cooler->button->Interactable(); }));
    // The tolerance of 0.05 s leaves room for the frames on which the end is noticed.
    EXPECT_NEAR(engine::Time::RealSinceStartup() - start, 6.0, 0.05);
    EXPECT_TRUE(ButtonCooler::coolers().empty()) << "the expired entry was dropped";
}

TEST_F(ButtonCoolerTest, ButtonsSharingAKeyCoolTogetherAndALaterOneStartsLocked) {
    ButtonCooler* first = Cooler("gacha", 3.0f, nullptr);
    ButtonCooler* second = Cooler("gacha", 3.0f, nullptr);
    ButtonCooler* other = Cooler("daily", 3.0f, nullptr);
    h.StepFrames(1);
    // Only the first button is clicked. The second has to pick up the lock through the shared key,
    // while the one on another key stays free.
    Click(first);
    h.StepFrames(1);
    EXPECT_FALSE(second->button->Interactable()) << "an open button with the same key is locked too";
    EXPECT_TRUE(other->button->Interactable());

    // A screen opened during the cool-down: its cooler refreshes when enabled.
    ButtonCooler* opened = Cooler("gacha", 3.0f, nullptr);
    h.StepFrames(1);
    EXPECT_FALSE(opened->button->Interactable());
    // Just a few frames of the 3 s have passed, so the new cooler must show the time left on the
    // running entry.
    EXPECT_GT(opened->remainedSec(), 2.5f);

    // 3 s of cooling and the extra second make 4 s; the remaining 0.2 s covers the frames.
    h.StepSeconds(4.2);
    EXPECT_TRUE(first->button->Interactable());
    EXPECT_TRUE(opened->button->Interactable());
}

TEST_F(ButtonCoolerTest, EmptyKeyFiresWithoutCoolDown) {
    int clicks = 0;
    ButtonCooler* cooler = Cooler("", 5.0f, &clicks);
    h.StepFrames(1);
    // Two clicks with no frame between them both count, since without a key there is no entry to
    // lock the button.
    Click(cooler);
    Click(cooler);
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(cooler->button->Interactable());
    EXPECT_TRUE(ButtonCooler::coolers().empty());
    EXPECT_FLOAT_EQ(ButtonCooler::GetRemainedSec(""), -1.0f);
}

TEST_F(ButtonCoolerTest, DestroyingACoolerDropsOnlyExpiredEntries) {
    // The entries are put in the map by hand, with no button behind them. After the 1 s step the
    // first, of 0.5 s, has run out and the second still has about 9 s left.
    ButtonCooler::Data expired;
    expired.StartCooling(0.5f);
    ButtonCooler::Data running;
    running.StartCooling(10.0f);
    ButtonCooler::coolers()["old"] = expired;
    ButtonCooler::coolers()["new"] = running;
    ButtonCooler* cooler = Cooler("x", 1.0f, nullptr);
    h.StepSeconds(1.0);
    // This cooler was never clicked and has a key of its own, so the clean-up on destruction must
    // go through the whole map and not just its own entry.
    Object::Destroy(cooler->Owner());
    h.StepFrames(1);
    EXPECT_FALSE(ButtonCooler::coolers().contains("old"));
    EXPECT_TRUE(ButtonCooler::coolers().contains("new"));
}

}  // namespace
