// Particle systems: play on awake, emission by rate and bursts, the live count, lifetimes and
// gravity, loops and one-shot cycles, stop (with and without clearing), children, time scales,
// pause, drawing, and settings read from JSON.
#include "engine/render/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/DrawList.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

// Steps particle systems at 60 frames per second and compares live counts, play state and
// positions, then checks how settings are read from JSON. This helper describes a system that
// emits by one burst at the start of each half-second cycle, with no steady rate, so counts are
// multiples of the burst size until particles die or a cap applies. Make puts such settings on a
// new object, and each test then plays, stops or steps it. Lifetimes are chosen either to end
// within a test or to outlast it.
ParticleSettings Burst(int count, float lifetime, bool loop) {
    ParticleSettings s;
    s.duration = 0.5f;
    s.loop = loop;
    s.rateOverTime = 0;
    s.bursts = {{0.0f, count}};
    s.startLifetime = lifetime;
    s.startSpeed = {1.0f, 3.0f};
    s.startColors = {Color::Red(), Color::Blue()};
    s.seed = 7;
    return s;
}

class ParticleSystemTest : public ::testing::Test {
protected:
    // Settings are given after the component is added, yet playOnAwake still follows them: a
    // system set not to play stays empty until Play. The returned pointer belongs to the object,
    // so tests do not delete it.
    ParticleSystem* Make(const ParticleSettings& settings, Object* parent = nullptr) {
        Object* object = Object::Create("fx", parent);
        auto* system = object->AddComponent<ParticleSystem>();
        system->SetSettings(settings);
        return system;
    }
    testing::Harness harness;  // 60 frames per second
};

TEST_F(ParticleSystemTest, ABurstShowsItsCountAndDiesWithItsLifetime) {
    ParticleSettings s = Burst(12, 0.5f, false);
    s.playOnAwake = false;
    ParticleSystem* fx = Make(s);
    harness.StepFrames(5);
    EXPECT_EQ(fx->ParticleCount(), 0u);
    fx->Play();
    harness.StepFrames(1);
    EXPECT_EQ(fx->ParticleCount(), 12u);
    EXPECT_TRUE(fx->IsPlaying());
    // The lifetime of 0.5 s is 30 frames, and the two checks stand on either side of it: all 12
    // are alive after 29 frames and gone after 31. They vanish together because the burst gives
    // them one fixed lifetime.
    harness.StepFrames(28);
    EXPECT_EQ(fx->ParticleCount(), 12u);
    EXPECT_TRUE(fx->IsPlaying());  // its cycle is over but particles live
    harness.StepFrames(2);
    EXPECT_EQ(fx->ParticleCount(), 0u);
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_TRUE(fx->IsStopped());
}

TEST_F(ParticleSystemTest, StopAndClearLeavesNothing) {
    ParticleSystem* fx = Make(Burst(20, 5.0f, true));  // plays on awake
    harness.StepFrames(2);
    EXPECT_EQ(fx->ParticleCount(), 20u);
    // By default a stop ends emission only, so playing and alive can differ until the last
    // particle is gone.
    fx->Stop();
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_TRUE(fx->IsAlive());  // the particles out live on
    // One second would cover two more cycle starts, so a system still emitting would have passed
    // 20. The 5 s lifetime rules out deaths hiding new particles.
    harness.StepFrames(60);
    EXPECT_EQ(fx->ParticleCount(), 20u);  // no new cycle after the stop
    fx->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(fx->ParticleCount(), 0u);
    EXPECT_FALSE(fx->IsAlive());
}

TEST_F(ParticleSystemTest, LoopingCyclesEmitAgainAndRateEmitsEvenly) {
    ParticleSystem* bursts = Make(Burst(5, 5.0f, true));
    ParticleSettings rate;
    rate.rateOverTime = 30;
    rate.startLifetime = 10.0f;
    ParticleSystem* steady = Make(rate);
    // At 30 per second a particle is due every second frame: 59 frames give 29.5, of which 29 are
    // whole, and the next frame completes the thirtieth. Nothing dies in this time, so the counts
    // are totals emitted.
    harness.StepFrames(59);  // two cycles of 0.5 s; the third begins with frame 60
    EXPECT_EQ(bursts->ParticleCount(), 10u);
    EXPECT_EQ(steady->ParticleCount(), 29u);
    harness.StepFrames(1);
    EXPECT_EQ(bursts->ParticleCount(), 15u);
    EXPECT_EQ(steady->ParticleCount(), 30u);
}

TEST_F(ParticleSystemTest, PlayAndStopReachTheChildren) {
    ParticleSettings s = Burst(3, 5.0f, true);
    s.playOnAwake = false;
    ParticleSystem* root = Make(s);
    ParticleSystem* child = Make(s, root->Owner());
    root->Play();
    harness.StepFrames(1);
    EXPECT_EQ(child->ParticleCount(), 3u);
    // The first argument says whether children are included. Here only the root is cleared, so
    // asking with children still finds something alive.
    root->Stop(false, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(child->IsPlaying());
    EXPECT_TRUE(root->IsAlive(true));
    root->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(root->IsAlive(true));
    // The child was stopped by the call above and must stay so, since this Play is for the root
    // alone.
    root->Play(false);
    EXPECT_FALSE(child->IsPlaying());
}

TEST_F(ParticleSystemTest, GravityPullsDownAndTimeScaleZeroFreezes) {
    ParticleSettings s = Burst(1, 10.0f, false);
    s.startSpeed = 0.0f;
    s.gravity = 10.0f;
    ParticleSystem* fx = Make(s);
    harness.StepFrames(1);
    harness.StepFrames(30);
    // From rest, half a second at 10 units per second squared falls about 0.5 * 10 * 0.25 = 1.25
    // units, so -1 leaves room for the stepping error. The single particle lives 10 s, so index 0
    // stays valid throughout.
    const float y = fx->Particles()[0].position.y;
    EXPECT_LT(y, -1.0f);
    Time::SetScale(0.0f);
    harness.StepFrames(30);
    EXPECT_EQ(fx->Particles()[0].position.y, y);
    // Paused before the time scale is restored, so that from here on the pause alone keeps the
    // particle still.
    fx->Pause();
    Time::SetScale(1.0f);
    harness.StepFrames(10);
    EXPECT_EQ(fx->Particles()[0].position.y, y);
    EXPECT_TRUE(fx->IsPaused());
    fx->Play();
    harness.StepFrames(1);
    EXPECT_LT(fx->Particles()[0].position.y, y);
}

TEST_F(ParticleSystemTest, ParticlesKeepToTheirCapAndTheirColours) {
    ParticleSettings s = Burst(50, 5.0f, false);
    // The cap cuts the burst short: 8 of the 50 appear and the rest are not made up later in the
    // frame.
    s.maxParticles = 8;
    ParticleSystem* fx = Make(s);
    harness.StepFrames(1);
    EXPECT_EQ(fx->ParticleCount(), 8u);
    for (const auto& p : fx->Particles())
        EXPECT_TRUE(p.color == Color::Red() || p.color == Color::Blue());
}

TEST_F(ParticleSystemTest, DisablingStopsAndClearsAndEnablingPlaysOnAwake) {
    ParticleSystem* fx = Make(Burst(4, 5.0f, true));
    harness.StepFrames(1);
    fx->Owner()->SetActive(false);
    // Clearing happens in the call itself, without waiting for a frame. Enabling also starts play
    // at once, but the new burst appears only when the next frame runs.
    EXPECT_EQ(fx->ParticleCount(), 0u);
    EXPECT_FALSE(fx->IsPlaying());
    fx->Owner()->SetActive(true);
    EXPECT_TRUE(fx->IsPlaying());
    harness.StepFrames(1);
    EXPECT_EQ(fx->ParticleCount(), 4u);
}

TEST_F(ParticleSystemTest, ParticlesAreDrawnAsSquaresThatFade) {
    ParticleSystem* fx = Make(Burst(6, 1.0f, false));
    // The burst comes out in the first frame, so 30 more frames bring the particles to about half
    // of their 1 s lifetime, and a linear fade to an alpha near 0.5. Six squares of four corners
    // make the 24 vertices, all batched into one command.
    harness.StepFrames(31);
    DrawList list;
    WorldDrawContext context{list, glm::mat4(1.0f), DrawState{}};
    fx->Submit(context);
    ASSERT_EQ(list.Commands().size(), 1u);
    EXPECT_EQ(list.Vertices().size(), 24u);
    for (const DrawVertex& v : list.Vertices())
        EXPECT_NEAR(v.color.a, 0.5f, 0.02f);
}

TEST_F(ParticleSystemTest, CopiesOfATemplateStartFreshWithItsSettings) {
    ParticleSystem* fx = Make(Burst(4, 5.0f, false));
    harness.StepFrames(1);
    Object* copy = Object::Instantiate(*fx->Owner());
    auto* other = copy->GetComponent<ParticleSystem>();
    EXPECT_EQ(other->Duration(), 0.5f);
    // The original has 4 live particles by now; they are not copied. The copy keeps the settings
    // and plays its own burst in the next frame.
    EXPECT_EQ(other->ParticleCount(), 0u);
    harness.StepFrames(1);
    EXPECT_EQ(other->ParticleCount(), 4u);
}

TEST(ParticleSettingsTest, ReadFromJsonWithClearErrors) {
    std::string error;
    auto settings =
        ParticleSettings::FromJson(*ParseJson(R"({"duration": 2, "loop": false, "startLifetime": [0.5, 1],
        "startColors": ["#ff0000", "lime"], "gravity": 9.8, "bursts": [{"time": 0.1, "count": 30}], "seed": 3})"),
                                   &error);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->duration, 2.0f);
    EXPECT_FALSE(settings->loop);
    // A range is written as a pair, lowest first, while a plain number such as the gravity needs
    // no brackets.
    EXPECT_EQ(settings->startLifetime.max, 1.0f);
    EXPECT_EQ(settings->startColors.size(), 2u);
    EXPECT_EQ(settings->bursts[0].count, 30);

    // One fault per entry: not an object, a negative duration, a number for a flag, a malformed
    // colour, a burst without a count, an unknown key, and a seed too large for 32 bits.
    const char* bad[] = {R"([])",
                         R"({"duration": -1})",
                         R"({"loop": 1})",
                         R"({"startColors": ["#zz"]})",
                         R"({"bursts": [{"time": 0}]})",
                         R"({"sparkle": true})",
                         R"({"seed": 99999999999})"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // Emptied for each case, so a message left from the previous one cannot pass for this
        // one's.
        error.clear();
        EXPECT_FALSE(ParticleSettings::FromJson(*ParseJson(text), &error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace engine
