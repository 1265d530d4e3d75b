// The sound-on-enable component: delayed and looping enable sounds, disable sounds, and copies.
#include "app/sound/PlaySfx.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/sound/SoundTestWorld.h"
#include "engine/core/Object.h"

namespace {

using engine::Object;

// Drives the component through enabling, disabling and copying, and checks the result in the
// voices of the null backend and the manager's counts. Make builds a popup with the settings a
// test gives it, and the test then switches the component or its owner and steps 0.1 s frames. All
// the components of a test reach the same manager, so what one leaves sounding counts for the
// next.
class PlaySfxTest : public soundtest::SoundWorld {
protected:
    // The object is inactive while the component is added and set up, so the first enable already
    // sees the ids, delay and limit. Setting them on an active object would come after that
    // enable.
    PlaySfx* Make(const std::function<void(PlaySfx&)>& settings, bool active = true) {
        Object* object = Object::Create("Popup");
        object->SetActive(false);
        PlaySfx* component = object->AddComponent<PlaySfx>();
        settings(*component);
        object->SetActive(active);
        return component;
    }
    size_t LoopsPlaying() const {
        size_t count = 0;
        for (const auto& voice : Voices())
            count += voice.loop ? 1 : 0;
        return count;
    }
};

TEST_F(PlaySfxTest, ADelayedEnableSoundIsCancelledByDisablingFirst) {
    struct Case {
        const char* name;
        std::function<void(PlaySfx&)> hide;  // at 0.2 s; none keeps it shown
        size_t voicesAtHalfASecond;
    };
    const Case cases[] = {
        {"kept shown", nullptr, 1},
        {"component disabled", [](PlaySfx& c) { c.SetEnabled(false); }, 0},
        {"object deactivated", [](PlaySfx& c) { c.Owner()->SetActive(false); }, 0},
        {"disabled and enabled again",
         [](PlaySfx& c) {
             c.SetEnabled(false);
             c.SetEnabled(true);
         },
         0},
    };
    // The cases share one world, so each must end silent. At 0.6 s the shown popup's click, begun
    // at 0.5 s, still has 0.2 s of its 0.3 s left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaySfx* component = Make([](PlaySfx& p) {
            p.sfxIdOnEnable = "10000";
            p.delay = 0.5f;
        });
        harness.StepFrames(2);
        if (c.hide) c.hide(*component);
        harness.StepFrames(4);  // 0.6 s after enabling
        EXPECT_EQ(VoicesOf("Sound/Sfx/click"), c.voicesAtHalfASecond);
        if (std::string(c.name) == "disabled and enabled again") {
            // Enabled again at 0.2 s: its own delay starts over and ends at 0.7 s.
            harness.StepFrames(2);
            EXPECT_EQ(VoicesOf("Sound/Sfx/click"), 1u);
        }
        Object::Destroy(component->Owner());
        // Five frames outlast the 0.3 s click, so a voice still here would spoil the next case's
        // count.
        harness.StepFrames(5);
        ASSERT_TRUE(Voices().empty());
    }
}

TEST_F(PlaySfxTest, ALoopPlaysOnceForTwoObjectsAndEitherStopsIt) {
    const auto looping = [](PlaySfx& p) {
        p.sfxIdOnEnable = "20120";
        p.loop = true;
    };
    // Both objects ask for the same id without setting a limit, and the manager refuses the second
    // loop.
    PlaySfx* first = Make(looping);
    PlaySfx* second = Make(looping);
    EXPECT_EQ(Man().PlayingCount("20120"), 1);
    EXPECT_EQ(LoopsPlaying(), 1u);
    // The loop is stopped by id, so the second object ends the sound that the first one started.
    second->Owner()->SetActive(false);
    EXPECT_EQ(Man().PlayingCount("20120"), 0);
    EXPECT_TRUE(Voices().empty());
    // The first object is still active, so it has to go off before it can be enabled again. That
    // enable finds the id's place free and starts a new loop.
    first->Owner()->SetActive(false);
    first->Owner()->SetActive(true);
    EXPECT_EQ(LoopsPlaying(), 1u);
}

TEST_F(PlaySfxTest, TheDisableSoundOfALoopingComponentDoesNotLoop) {
    struct Case {
        const char* name;
        int32_t overlapMax;
    };
    // The two limits send the disable sound down different paths: an untracked one-shot with 0, a
    // tracked sound with 2. Neither may inherit the loop flag.
    const Case cases[] = {{"no limit", 0}, {"limit two", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaySfx* component = Make([&](PlaySfx& p) {
            p.sfxIdOnEnable = "20120";
            p.sfxIdOnDisable = "20160";
            p.loop = true;
            p.overlapMax = c.overlapMax;
        });
        EXPECT_EQ(LoopsPlaying(), 1u);
        component->SetEnabled(false);
        EXPECT_EQ(LoopsPlaying(), 0u);
        EXPECT_EQ(VoicesOf("Sound/Sfx/hit"), 1u);
        harness.StepFrames(6);  // the 0.5 s disable sound ends
        EXPECT_TRUE(Voices().empty());
        EXPECT_EQ(Man().PlayingCount("20160"), 0);
        EXPECT_EQ(Man().PlayingCount("20120"), 0);
        Object::Destroy(component->Owner());
        harness.StepFrames(1);
    }
}

TEST_F(PlaySfxTest, SettingsPickOneShotsOrTrackedSounds) {
    // A plain component plays one-shots on each enable and disable, with no limit.
    PlaySfx* plain = Make([](PlaySfx& p) {
        p.sfxIdOnEnable = "10000";
        p.sfxIdOnDisable = "20160";
    });
    plain->SetEnabled(false);
    plain->SetEnabled(true);
    // Click, hit and click again: no frame passes between the switches, so all three still sound.
    EXPECT_EQ(Man().SfxSource()->OneShotsPlaying(), 3u);
    EXPECT_EQ(Man().PlayingCount("10000"), 0);

    // A limit makes them tracked sounds, held to the limit.
    PlaySfx* limited = Make([](PlaySfx& p) {
        p.sfxIdOnEnable = "20160";
        p.overlapMax = 1;
    });
    limited->SetEnabled(false);
    limited->SetEnabled(true);
    EXPECT_EQ(Man().PlayingCount("20160"), 1);
}

TEST_F(PlaySfxTest, EmptyIdsPlayNothingAndLogNothing) {
    // Lines logged while the world was set up would fail the check for an empty log at the end.
    harness.LogLines().Clear();
    PlaySfx* component = Make([](PlaySfx& p) {
        p.loop = true;
        p.delay = 0.3f;
    });
    // Half a second passes the 0.3 s delay, so a play that was wrongly scheduled would show. The
    // manager warns about an empty id, so the component has to stop before asking it.
    harness.StepFrames(5);
    component->SetEnabled(false);
    component->SetEnabled(true);
    harness.StepFrames(5);
    EXPECT_TRUE(Voices().empty());
    EXPECT_TRUE(harness.LogLines().Lines().empty());
}

TEST_F(PlaySfxTest, ACopyDoesNotTakeOverTheOriginalsPendingPlay) {
    PlaySfx* original = Make([](PlaySfx& p) {
        p.sfxIdOnEnable = "10000";
        p.delay = 0.5f;
    });
    // No frame has passed, so the original's play is still pending when it is copied.
    Object* copy = Object::Instantiate(*original->Owner());
    PlaySfx* copied = copy->GetComponent<PlaySfx>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->sfxIdOnEnable, "10000");
    EXPECT_FLOAT_EQ(copied->delay, 0.5f);
    copied->SetEnabled(false);  // cancels its own pending play only
    // At 0.6 s exactly one click is due. None would mean the copy cancelled the original's play,
    // and two that its own went on.
    harness.StepFrames(6);
    EXPECT_EQ(VoicesOf("Sound/Sfx/click"), 1u);
}

}  // namespace
