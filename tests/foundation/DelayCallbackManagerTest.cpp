// Delayed calls by id: the id sequence and its wrap, never synchronous, held by time scale 0,
// cancels, calls whose owner is gone, and the manager's own end.
#include "foundation/DelayCallbackManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"

namespace {

// Requests go through the static DelayCallback, which hands out an id and leaves the call pending
// on the one manager component alive; stepping the harness makes it due. The fixture creates that
// manager after the harness, and callbacks append numbers to a shared list whose order and length
// show what ran. The test without the fixture covers the state before a manager exists, and the
// last one the state after it is destroyed.
class DelayCallbackManagerTest : public ::testing::Test {
protected:
    DelayCallbackManagerTest() {
        manager = engine::Object::Create("Delays")->AddComponent<DelayCallbackManager>();
    }
    engine::testing::Harness harness;
    DelayCallbackManager* manager = nullptr;
    std::vector<int> calls;
};

// A component whose lifetime a callback can be bound to. The list it writes to belongs to the
// fixture, so a call that ran by mistake would still show after the object is gone.
struct Owner : engine::Component {
    std::vector<int>* calls = nullptr;
    void Hit() { calls->push_back(7); }
};

TEST(DelayCallbackManagerAloneTest, WithoutAManagerRequestsGiveMinusOne) {
    engine::testing::Harness harness;
    int called = 0;
    EXPECT_EQ(DelayCallbackManager::DelayCallback(0.0f, [&] { ++called; }), -1);
    // With no manager, cancelling is a quiet no-op, and the frames stepped next show that the
    // refused request was not kept for later.
    DelayCallbackManager::CancelDelayCallback(1);
    harness.StepFrames(3);
    EXPECT_EQ(called, 0);
}

TEST_F(DelayCallbackManagerTest, IdsCountFromOneAndWrapToZero) {
    EXPECT_EQ(DelayCallbackManager::Inst(), manager);
    // A null callback still takes an id and a pending place, which allows the sequence to be
    // tested without any effects.
    EXPECT_EQ(DelayCallbackManager::DelayCallback(1.0f, nullptr), 1);
    EXPECT_EQ(DelayCallbackManager::DelayCallback(1.0f, nullptr), 2);
    EXPECT_EQ(DelayCallbackManager::DelayCallback(1.0f, nullptr), 3);
    // The next id is 2147483646, and the one after it is 0: the sequence wraps before reaching the
    // largest int32 value, 2147483647.
    manager->SetLastId(2147483645);
    EXPECT_EQ(DelayCallbackManager::DelayCallback(1.0f, nullptr), 2147483646);
    EXPECT_EQ(DelayCallbackManager::DelayCallback(1.0f, nullptr), 0);
    // Ids 1 to 3 are still pending from the first round: passed over, not taken from their calls.
    EXPECT_EQ(DelayCallbackManager::DelayCallback(1.0f, nullptr), 4);
    // Pending are 1, 2, 3, 2147483646, 0 and 4.
    EXPECT_EQ(manager->PendingCount(), 6u);
    harness.StepSeconds(1.1);
    EXPECT_EQ(manager->PendingCount(), 0u);
}

TEST_F(DelayCallbackManagerTest, AZeroDelayRunsOnALaterFrame) {
    DelayCallbackManager::DelayCallback(0.0f, [this] { calls.push_back(engine::Time::Frame()); });
    EXPECT_TRUE(calls.empty());
    const int64_t frame = engine::Time::Frame();
    // One frame is enough for the call; the second would reveal a repeat.
    harness.StepFrames(2);
    EXPECT_EQ(calls, (std::vector<int>{static_cast<int>(frame + 1)}));
}

TEST_F(DelayCallbackManagerTest, TimeScaleZeroHoldsAPendingCall) {
    const int32_t id = DelayCallbackManager::DelayCallback(0.5f, [this] { calls.push_back(1); });
    engine::Time::SetScale(0.0f);
    harness.StepSeconds(5);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(manager->IsPending(id));
    engine::Time::SetScale(1.0f);
    harness.StepSeconds(0.6);
    EXPECT_EQ(calls, (std::vector<int>{1}));
    EXPECT_FALSE(manager->IsPending(id));
}

TEST_F(DelayCallbackManagerTest, CancelsStopPendingCallsOnly) {
    const int32_t first = DelayCallbackManager::DelayCallback(0.1f, [this] { calls.push_back(1); });
    const int32_t second = DelayCallbackManager::DelayCallback(0.5f, [this] { calls.push_back(2); });
    const int32_t third = DelayCallbackManager::DelayCallback(0.5f, [this] { calls.push_back(3); });
    harness.StepSeconds(0.2);
    DelayCallbackManager::CancelDelayCallback(first);  // already run: nothing
    // Cancelling twice, or with an id that was never given out, must leave the third call alone.
    DelayCallbackManager::CancelDelayCallback(second);
    DelayCallbackManager::CancelDelayCallback(second);
    DelayCallbackManager::CancelDelayCallback(12345);
    harness.StepSeconds(0.5);
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    (void)third;
}

TEST_F(DelayCallbackManagerTest, ACallMayCancelItsOwnIdOrAskForAnother) {
    int32_t id = 0;
    // The id is captured by reference because it is assigned only when DelayCallback returns. That
    // works since the call cannot run before then.
    id = DelayCallbackManager::DelayCallback(0.1f, [&] {
        // Cancelling the running call does not cut it short: the lines after it still run, and the
        // request made there gets its own later frame.
        DelayCallbackManager::CancelDelayCallback(id);
        calls.push_back(1);
        DelayCallbackManager::DelayCallback(0.0f, [&] { calls.push_back(2); });
    });
    harness.StepSeconds(0.3);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_EQ(manager->PendingCount(), 0u);
}

TEST_F(DelayCallbackManagerTest, ACallWhoseOwnerIsGoneIsDropped) {
    engine::Object* object = engine::Object::Create("Unit");
    Owner* owner = object->AddComponent<Owner>();
    owner->calls = &calls;
    DelayCallbackManager::DelayCallback(0.2f, DelayCallbackManager::Callback(owner, &Owner::Hit));
    // This lambda captures the fixture and not the owner, so the owner passed beside it is the
    // sole link that can make the call lapse.
    DelayCallbackManager::DelayCallback(
        0.2f, DelayCallbackManager::Callback(*owner, [this] { calls.push_back(8); }));
    engine::Object::Destroy(object);
    harness.StepSeconds(0.5);
    EXPECT_TRUE(calls.empty());
    // The dropped calls leave the pending set as well; they do not linger because their owner is
    // gone.
    EXPECT_EQ(manager->PendingCount(), 0u);
}

TEST_F(DelayCallbackManagerTest, ADestroyedManagerRunsNothingMoreAndRefusesRequests) {
    DelayCallbackManager::DelayCallback(0.2f, [this] { calls.push_back(1); });
    engine::Object::Destroy(manager->Owner());
    // The manager stops being reachable at once, before any frame is stepped, so the request that
    // follows is refused with -1.
    EXPECT_EQ(DelayCallbackManager::Inst(), nullptr);
    EXPECT_EQ(DelayCallbackManager::DelayCallback(0.0f, [this] { calls.push_back(2); }), -1);
    harness.StepSeconds(0.5);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
