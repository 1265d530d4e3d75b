// The rides and disappearances: a transporter ride cut at each of its fades, the teleport's
// pending reappearance, the dig's sinking drawing and its drop through the floor, and the
// swallowed monster's hidden object.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MovementStateKit.h"

namespace movementtest {
namespace {

// Takes a monster through Transport, Teleport, Dig and Disappear and checks its place, its drawing
// and its status marks, both when the state runs its course and when a stun or a kill cuts it.
// Ride, Hop and DigFor build the request data. Fades, delays and digging advance with stepped game
// time, whereas an animation pass ends only when a test calls EndPass. Cutting a fade makes
// StateRender jump to the final alpha and run the completion inside the same call, which is why
// many results are checked with no frame in between.
constexpr float kFade = 0.5f;  // seconds of each fade of a ride

// The tests use floor -1 for a ride to the exact target. With a real floor number only the
// target's x counts: the height comes from the floor and z becomes 0.
std::shared_ptr<Fsm::TransportData> Ride(int floor, glm::vec3 target, bool isDisappear = true) {
    auto ride = std::make_shared<Fsm::TransportData>();
    ride->targetPos = target;
    ride->floor = floor;
    ride->disappearDelay = kFade;
    ride->isDisappear = isDisappear;
    return ride;
}

TEST_F(MovementStateTest, ARideToAFloorLandsAWalkerLeftOfTheExitWhicheverWayItCame) {
    // The y of 5.0 must have no effect, since the ride names floor 2 and the arrival is checked
    // against that floor's height.
    const glm::vec3 exit(3.0f, 5.0f, 0.0f);
    for (bool facingRight : {true, false}) {
        SCOPED_TRACE(facingRight ? "came facing right" : "came facing left");
        Rig rig = Standing("rider", 0, -2.0f);
        rig.movement->SetDir(facingRight ? 1 : -1);
        rig.Request(State::Transport, Ride(2, exit));
        EXPECT_TRUE(rig.status().isDisappear);
        EXPECT_FALSE(rig.monster->IsTargetable());

        // 0.55 s is just past the 0.5 s fade-out, so the monster has been moved but its fade-in
        // has hardly begun and Transport is still the current state.
        harness.StepSeconds(kFade + 0.05);
        // The arrival point lies 0.6 of a body width to the left of the exit for both facings; an
        // offset that followed the facing would fail one of the two passes.
        EXPECT_NEAR(rig.Position().x, exit.x - 0.6f * kBodySize.x, 1e-4f);
        EXPECT_NEAR(rig.Position().y, FloorY(2), 0.02f);
        EXPECT_EQ(rig.Position().z, 0.0f);
        EXPECT_TRUE(rig.render->FadingIn());
        EXPECT_EQ(rig.Current(), State::Transport);

        // Sixty frames are one second here, enough for the roughly 0.45 s of fade-in that remain.
        ASSERT_TRUE(harness.StepUntil(60, [&] { return rig.Current() == State::Idle; }));
        EXPECT_FLOAT_EQ(rig.render->alpha, 1.0f);
        EXPECT_FALSE(rig.status().isDisappear);
        EXPECT_EQ(rig.ai->lookAts, 1);
        engine::Object::Destroy(rig.object);
        harness.StepFrames(1);
    }
}

TEST_F(MovementStateTest, ARideLandsOnTheExactTargetOrAFlyersFlyHeight) {
    // For walkers only x and z of the expected place are compared; its y and stillFlying are read
    // in the flyer cases alone.
    struct Case {
        const char* name;
        LocateType locate;
        int floor;
        bool drop;
        glm::vec3 expected;
        bool stillFlying;
    };
    const float flyX = 3.0f - 0.6f * kBodySize.x;
    const std::vector<Case> cases = {
        {"exact target", LocateType::land, -1, false, {3.0f, 1.0f, 0.5f}, false},
        {"map transporter", LocateType::sky, 2, false, {flyX, FloorY(2) + 1.5f, 0.0f}, true},
        {"teleport gun", LocateType::sky, 2, true, {flyX, FloorY(2) + 1.5f, 0.0f}, false},
        {"teleport gun on a walker", LocateType::land, 2, true, {flyX, FloorY(2), 0.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig = MakeRig(c.name, {-2.0f, FloorY(0) + (c.locate == LocateType::sky ? 1.5f : 0.0f)}, c.locate);
        harness.StepFrames(2);
        auto ride = Ride(c.floor, glm::vec3(3.0f, 1.0f, 0.5f), false);
        // This flag decides whether a flyer keeps its flight on arrival. Both flyer rides reach
        // the fly height of 1.5 above floor 2, but with the flag set the flight is off by then.
        ride->isDropAirUnit = c.drop;
        rig.Request(State::Transport, ride);
        EXPECT_FALSE(rig.status().isDisappear) << "stays targetable when the ride says so";
        // Stops on the first frame of the fade-in, so a flyer whose flight was ended has had
        // little time to fall and its height still fits the 0.1 tolerance.
        ASSERT_TRUE(harness.StepUntil(60, [&] { return rig.render->FadingIn(); }));
        EXPECT_NEAR(rig.Position().x, c.expected.x, 0.05f);
        EXPECT_NEAR(rig.Position().z, c.expected.z, 1e-6f);
        if (c.locate == LocateType::sky) {
            EXPECT_NEAR(rig.Position().y, c.expected.y, 0.1f);
            EXPECT_EQ(rig.fly->IsFlying(), c.stillFlying);
        }
        engine::Object::Destroy(rig.object);
        harness.StepFrames(1);
    }
}

// A kill in the fade-out skips the arrival; any other cut in the fade-out still arrives and fades
// in, and that fade's end later asks for Idle; a cut in the fade-in turns into Idle at once.
TEST_F(MovementStateTest, ARideCutByAKillDuringTheFadeOutSkipsTheArrival) {
    Rig rig = Standing("victim", 0, -2.0f);
    const glm::vec3 start = rig.Position();
    rig.Request(State::Transport, Ride(2, {3.0f, 5.0f, 0.0f}));
    harness.StepSeconds(kFade * 0.5);
    // Kill clears isLive before it forces Die. Leaving Transport then finishes the fade-out at
    // once: alpha jumps to 0 and the completion runs for a monster that is no longer alive, so it
    // neither moves it nor starts a fade-in.
    rig.Kill();
    EXPECT_EQ(rig.Current(), State::Die);
    EXPECT_FALSE(rig.render->FadingIn());
    EXPECT_EQ(rig.render->alpha, 0.0f) << "stays invisible while it dies";
    EXPECT_FALSE(rig.status().isDisappear);
    // One second is longer than what was left of both fades, so an arrival that was merely late
    // would show up here.
    harness.StepSeconds(kFade * 2);
    EXPECT_NEAR(rig.Position().x, start.x, 1e-4f);
    EXPECT_NEAR(rig.Position().y, start.y, 0.05f);
    EXPECT_EQ(rig.Current(), State::Die);
    EXPECT_EQ(rig.ai->lookAts, 0);
}

TEST_F(MovementStateTest, ARideCutByAStunDuringTheFadeOutArrivesAndItsFadeInEndsTheStun) {
    Rig rig = Standing("stunned", 0, -2.0f);
    rig.Request(State::Transport, Ride(2, {3.0f, 5.0f, 0.0f}));
    harness.StepSeconds(kFade * 0.5);
    auto stun = std::make_shared<Fsm::StunData>();
    stun->duration = 5.0f;
    // The cut finishes the fade-out inside this call. The monster is still alive, so the
    // completion places it on floor 2 and starts the fade-in while Stun becomes the current state.
    rig.Request(State::Stun, stun);
    EXPECT_EQ(rig.Current(), State::Stun);
    EXPECT_FLOAT_EQ(rig.Position().y, FloorY(2)) << "placed at the exit at once";
    EXPECT_TRUE(rig.render->FadingIn());
    EXPECT_FALSE(rig.status().isDisappear);

    ASSERT_TRUE(harness.StepUntil(60, [&] { return rig.Current() == State::Idle; }));
    // The cut comes about 0.25 s into the ride and the fade-in takes 0.5 s, so Idle starts near
    // 0.8 s, under the bound of 1.1 and well before the 5 s stun could run out.
    EXPECT_LT(rig.fsm().GetState(State::Idle)->startTime, kFade * 2.0f + 0.1f) << "long before the stun's end";
    EXPECT_EQ(rig.render->alpha, 1.0f);
    EXPECT_EQ(rig.ai->lookAts, 1);
}

TEST_F(MovementStateTest, ARideCutDuringTheFadeInEndsInIdleUnlessTheCutKills) {
    for (bool kill : {false, true}) {
        SCOPED_TRACE(kill ? "killed" : "stunned");
        Rig rig = Standing("late", 0, -2.0f);
        rig.Request(State::Transport, Ride(2, {3.0f, 5.0f, 0.0f}));
        // 0.75 s is the whole fade-out plus half of the fade-in, so the monster has already been
        // moved when the cut comes.
        harness.StepSeconds(kFade * 1.5);
        ASSERT_TRUE(rig.render->FadingIn());
        if (kill) {
            rig.Kill();
        } else {
            rig.Request(State::Stun, std::make_shared<Fsm::StunData>());
        }
        // Leaving Transport finishes the fade-in at once and its completion asks for Idle, which
        // replaces the stun before Request returns. A killed monster stays in Die.
        EXPECT_EQ(rig.Current(), kill ? State::Die : State::Idle);
        EXPECT_EQ(rig.ai->lookAts, kill ? 0 : 1);
        EXPECT_EQ(rig.render->alpha, 1.0f);
        EXPECT_FALSE(rig.status().isDisappear);
        harness.StepSeconds(kFade);
        EXPECT_EQ(rig.Current(), kill ? State::Die : State::Idle);
        engine::Object::Destroy(rig.object);
        harness.StepFrames(1);
    }
}

// The delay counts from the end of the vanishing animation, not from the request: the call is
// scheduled only when that pass ends.
std::shared_ptr<Fsm::TeleportData> Hop(glm::vec3 target, float delay) {
    auto hop = std::make_shared<Fsm::TeleportData>();
    hop->targetPos = target;
    hop->teleportDelay = delay;
    return hop;
}

TEST_F(MovementStateTest, TeleportVanishesWaitsAndReappearsIntoIdle) {
    Rig rig = Standing("blinker", 1, 0.0f);
    // Walking first gives Teleport a horizontal input to clear; from a standing start the zero
    // checked below would prove nothing.
    rig.Request(State::Move, nullptr, false);
    rig.Request(State::Teleport, Hop({3.0f, FloorY(1), 0.0f}, 1.0f));
    EXPECT_EQ(rig.movement->HorizontalInput(), 0.0f);
    EXPECT_TRUE(rig.status().isDisappear);
    EXPECT_EQ(rig.render->LastPlayed(), "skill_A");
    EXPECT_FALSE(rig.render->played.back().isLoop);

    // Ends the skill_A pass. Its completion moves the monster to the target and schedules the
    // reappearance, all before another frame runs.
    rig.render->EndPass();
    EXPECT_FLOAT_EQ(rig.Position().x, 3.0f);
    auto* teleport = static_cast<Fsm::Teleport*>(rig.fsm().GetState(State::Teleport));
    ASSERT_NE(teleport->delayCallbackId, -1);
    // 0.9 s and then 0.2 s straddle the 1.0 s delay: skill_B must be absent after the first wait
    // and present after the second.
    harness.StepSeconds(0.9);
    EXPECT_EQ(rig.render->LastPlayed(), "skill_A") << "still out of sight";
    harness.StepSeconds(0.2);
    EXPECT_EQ(rig.render->LastPlayed(), "skill_B");
    EXPECT_EQ(teleport->delayCallbackId, -1);
    EXPECT_EQ(rig.Current(), State::Teleport);

    rig.render->EndPass();
    EXPECT_EQ(rig.Current(), State::Idle);
    EXPECT_FALSE(rig.status().isDisappear);
    // Unlike a finished ride or dig, a finished teleport does not turn the monster.
    EXPECT_EQ(rig.ai->lookAts, 0);
}

TEST_F(MovementStateTest, LeavingTeleportCancelsItsPendingReappearance) {
    Rig rig = Standing("cut", 1, 0.0f);
    rig.Request(State::Teleport, Hop({3.0f, FloorY(1), 0.0f}, 1.0f));
    rig.render->EndPass();
    auto* teleport = static_cast<Fsm::Teleport*>(rig.fsm().GetState(State::Teleport));
    // The state resets its own id to -1 on exit, so a copy is kept to ask the manager about the
    // call itself.
    const int32_t pending = teleport->delayCallbackId;
    ASSERT_TRUE(DelayCallbackManager::Inst()->IsPending(pending));

    auto stun = std::make_shared<Fsm::StunData>();
    stun->duration = 5.0f;
    rig.Request(State::Stun, stun);
    EXPECT_EQ(teleport->delayCallbackId, -1);
    EXPECT_FALSE(DelayCallbackManager::Inst()->IsPending(pending));
    EXPECT_FALSE(rig.status().isDisappear);
    // Runs past the 1.0 s delay but stays within the 5 s stun, so a call left alive would have
    // fired by now.
    harness.StepSeconds(1.5);
    EXPECT_EQ(rig.Current(), State::Stun);
    for (const StateRender::Play& play : rig.render->played) EXPECT_NE(play.name, "skill_B") << "never reappears";
}

TEST_F(MovementStateTest, ATeleportLeftBeforeItsVanishDoesNotVanishLater) {
    Rig rig = Standing("early", 1, 0.0f);
    const float startX = rig.Position().x;
    rig.Request(State::Teleport, Hop({3.0f, FloorY(1), 0.0f}, 1.0f));
    auto ride = Ride(-1, {-3.0f, FloorY(1), 0.0f});
    rig.Request(State::Transport, ride);  // plays nothing, so skill_A's end still comes
    // The vanish completion now arrives while Transport is the current state, so it must neither
    // move the monster nor schedule a call. No frame has run since the ride began, so the ride has
    // not moved it either.
    rig.render->EndPass();
    EXPECT_NEAR(rig.Position().x, startX, 1e-4f);
    EXPECT_EQ(static_cast<Fsm::Teleport*>(rig.fsm().GetState(State::Teleport))->delayCallbackId, -1);
}

std::shared_ptr<Fsm::DigData> DigFor(float seconds) {
    auto dig = std::make_shared<Fsm::DigData>();
    dig->digTime = seconds;
    return dig;
}

TEST_F(MovementStateTest, DigSinksTheDrawingThenDropsOneFloorIntoIdle) {
    Rig rig = Standing("digger", 1, 0.0f);
    rig.Request(State::Dig, DigFor(1.0f));
    EXPECT_TRUE(rig.status().isDigging);
    EXPECT_EQ(rig.render->LastPlayed(), "skill_A");
    EXPECT_TRUE(rig.render->played.back().isLoop);

    harness.StepSeconds(0.5);
    // The drawing sinks 0.35 over the one-second dig, so halfway it is about 0.175 down. Only the
    // child object moves; the body is checked separately below.
    EXPECT_NEAR(rig.drawing->Tf().LocalPosition().y, -0.35f * 0.5f, 0.02f);
    EXPECT_NEAR(rig.Position().y, FloorY(1), 1e-3f) << "the body stays on its floor";
    EXPECT_GT(rig.ai->charges, 0);

    // The body drops only when the dig time is over. Falling half a unit shows that it has left
    // floor 1, and the state must remain Dig until it lands.
    ASSERT_TRUE(harness.StepUntil(60, [&] { return rig.Position().y < FloorY(1) - 0.5f; }));
    EXPECT_EQ(rig.Current(), State::Dig);
    ASSERT_TRUE(harness.StepUntil(240, [&] { return rig.Current() == State::Idle; }));
    EXPECT_NEAR(rig.Position().y, FloorY(2), 0.05f);
    EXPECT_EQ(rig.drawing->Tf().LocalPosition(), glm::vec3(0.0f));
    EXPECT_FALSE(rig.status().isDigging);
    EXPECT_EQ(rig.ai->lookAts, 1);
}

TEST_F(MovementStateTest, ADigCancelledByAStunResetsTheDrawingAndNeverCompletes) {
    Rig rig = Standing("interrupted", 1, 0.0f);
    rig.Request(State::Dig, DigFor(1.0f));
    auto* dig = static_cast<Fsm::Dig*>(rig.fsm().GetState(State::Dig));
    const int32_t pending = dig->delayCallbackId;
    harness.StepSeconds(0.5);
    // Makes sure the drawing has really sunk, about 0.175 by now, so that the reset to zero below
    // means something.
    ASSERT_LT(rig.drawing->Tf().LocalPosition().y, -0.1f);

    rig.Request(State::Stun, std::make_shared<Fsm::StunData>());
    EXPECT_EQ(rig.drawing->Tf().LocalPosition(), glm::vec3(0.0f));
    EXPECT_FALSE(rig.status().isDigging);
    EXPECT_EQ(dig->delayCallbackId, -1);
    EXPECT_FALSE(DelayCallbackManager::Inst()->IsPending(pending));
    // The dig would have completed 0.5 s after the stun, so 1.5 s leaves ample time for a drop
    // that was not cancelled.
    harness.StepSeconds(1.5);
    EXPECT_FALSE(dig->isDigComplete);
    EXPECT_NEAR(rig.Position().y, FloorY(1), 1e-3f);
    EXPECT_EQ(rig.drawing->Tf().LocalPosition(), glm::vec3(0.0f));
}

TEST_F(MovementStateTest, DisappearHidesTheMonsterUntilItsTrapBringsItBack) {
    Rig rig = Standing("swallowed", 1, 0.0f);
    rig.Request(State::Disappear);
    EXPECT_FALSE(rig.object->ActiveSelf());
    EXPECT_TRUE(rig.status().isDisappear);
    EXPECT_EQ(rig.ai->treasureToggles, std::vector<bool>{false});
    EXPECT_EQ(rig.hpBar->hides, 1);
    // An inactive object runs no update, so the behaviour's count must stand still over the next
    // five frames.
    const int decisions = rig.ai->idleDecisions;
    harness.StepFrames(5);
    EXPECT_EQ(rig.ai->idleDecisions, decisions);
    rig.Request(State::Idle);
    EXPECT_EQ(rig.Current(), State::Disappear) << "an inactive monster takes no request";

    // The trap shows the monster and asks for its next state.
    rig.object->SetActive(true);
    // The order matters: the object has to be active before the request, because the same request
    // was refused while it was hidden.
    rig.Request(State::Idle);
    EXPECT_EQ(rig.Current(), State::Idle);
    EXPECT_TRUE(rig.object->ActiveSelf());
    EXPECT_FALSE(rig.status().isDisappear);
    EXPECT_EQ(rig.ai->treasureToggles, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace movementtest
