// The timed keyed pool: the one-per-second shrink after a key's timeout, what restarts a countdown,
// pops from the queue and by creation, un-pushed keys, and the self-returning pool objects.
#include "app/timedpool/TimeoutPoolManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/timedpool/PoolobjectMeshEffect.h"
#include "app/timedpool/PoolobjectParticle.h"
#include "app/timedpool/PoolobjectProjectileParticle.h"
#include "engine/core/Object.h"
#include "engine/render/particles/ParticleSystem.h"
#include "engine/testing/Harness.h"
#include "foundation/DelayCallbackManager.h"

namespace {

using DevelopeCommon::TimeoutPoolManager;

// Notes the life time of each Activate call in the fixture's shared list, so a test can tell an
// object the pool activated from one it only handed over. Without a list the call does nothing.
struct CountingObject : DevelopeCommon::PoolobjectNormal {
    std::vector<float>* activations = nullptr;
    void Activate(float life_time) override {
        if (activations) activations->push_back(life_time);
    }
};

// Gives each test a fresh harness and pool manager, plus a record of what the create functions
// were asked for. The harness is declared first, so it exists before the constructor body creates
// objects.
class TimeoutPoolManagerTest : public ::testing::Test {
protected:
    TimeoutPoolManagerTest() {
        engine::Object::Create("Delays")->AddComponent<DelayCallbackManager>();
        pool = TimeoutPoolManager::In();
    }

    // Makes a create function that notes the parameter it was handed and numbers its objects from
    // one counter shared by all keys. Names therefore give the creation order over several pushes:
    // Fx0, then Fx1. The function captures the fixture, so it must not outlive the test.
    TimeoutPoolManager::CreateFunc Maker() {
        return [this](const std::string& key, const GameParam* param) {
            seenParams.push_back(param);
            engine::Object* object = engine::Object::Create(key + std::to_string(made++));
            object->AddComponent<CountingObject>()->activations = &activations;
            return object;
        };
    }
    // Compares the whole message, so the expected text must match exactly, counts included.
    bool LoggedError(const std::string& text) {
        for (const auto& line : harness.LogLines().Lines())
            if (line.message == text) return true;
        return false;
    }

    engine::testing::Harness harness;
    TimeoutPoolManager* pool = nullptr;
    int made = 0;
    std::vector<const GameParam*> seenParams;
    std::vector<float> activations;
};

TEST_F(TimeoutPoolManagerTest, IdleObjectsGoOnePerTickOnceTheTimeoutRunsOut) {
    pool->PrePush("Fx", Maker(), nullptr, 4, 3.0f);
    harness.StepFrames(1);      // the manager's first frame arms the tick
    harness.StepSeconds(0.5);   // sample half-way between ticks
    std::vector<size_t> idle;
    for (int tick = 1; tick <= 7; ++tick) {
        harness.StepSeconds(1.0);
        idle.push_back(pool->IdleCount("Fx"));
    }
    // Ticks one and two bring the countdown from 3 to 1 and remove nothing. The third uses it up
    // and takes the first object, leaving 3. Each later tick takes one more until the queue is
    // empty, and the seventh finds nothing to do.
    EXPECT_EQ(idle, (std::vector<size_t>{4, 4, 3, 2, 1, 0, 0}));
}

TEST_F(TimeoutPoolManagerTest, PushPopAndFreshRecycleRestartTheCountdownButARepeatedRecycleDoesNot) {
    pool->PrePush("Fx", Maker(), nullptr, 2, 3.0f);
    harness.StepFrames(1);
    harness.StepSeconds(2.5);  // two ticks
    ASSERT_FLOAT_EQ(pool->FindTimeout("Fx")->CurTime, 1.0f);

    engine::Object* queued = pool->Pop("Fx");  // taken from the queue: the countdown is left alone
    ASSERT_NE(queued, nullptr);
    // The popped object is no longer queued, so this return counts as fresh and lifts the
    // countdown from 1 back to the full 3.
    pool->Recycle("Fx", queued);
    EXPECT_FLOAT_EQ(pool->FindTimeout("Fx")->CurTime, 3.0f);
    harness.StepSeconds(1.0);
    pool->Recycle("Fx", queued);  // already queued: nothing
    // One tick took the countdown from 3 to 2. A restart by the repeated recycle would show 3
    // here, and a second queue entry for the same object would make the idle count 3.
    EXPECT_FLOAT_EQ(pool->FindTimeout("Fx")->CurTime, 2.0f);
    EXPECT_EQ(pool->IdleCount("Fx"), 2u);

    pool->PrePush("Fx", Maker(), nullptr, 1, 9.0f);  // the first push's timeout stays
    EXPECT_FLOAT_EQ(pool->FindTimeout("Fx")->TimeOut, 3.0f);
    // The push restarts the countdown from 2, but to the key's stored 3 and not to the 9 passed
    // in.
    EXPECT_FLOAT_EQ(pool->FindTimeout("Fx")->CurTime, 3.0f);
}

TEST_F(TimeoutPoolManagerTest, PopTakesTheOldestAsItIsThenCreatesActivatedObjects) {
    auto param = std::make_shared<GameParamLifeTime>();
    engine::Object* parent = engine::Object::Create("Parent");
    pool->PrePush("Fx", Maker(), param, 1, 3.0f);
    pool->PrePush("Fx", Maker(), std::make_shared<GameParam>(), 1, 3.0f);  // the first parameter stays

    engine::Object* first = pool->Pop("Fx", parent);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "Fx0");
    // An object from the queue comes back inactive and still under the manager, even though a
    // parent was passed. Showing and placing it is left to the caller.
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(first->Parent(), pool->Owner());
    EXPECT_EQ(pool->Pop("Fx", parent)->Name(), "Fx1");
    EXPECT_TRUE(activations.empty());

    // Both pushed objects are out, so this pop runs the stored create function. Only on this path
    // does the pool activate the object and put it under the given parent.
    engine::Object* created = pool->Pop("Fx", parent);
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(created->ActiveSelf());
    EXPECT_EQ(created->Parent(), parent);
    EXPECT_EQ(activations, (std::vector<float>{0.0f}));
    // Three creations, two by the pushes and one by the pop, all saw the first push's parameter.
    // The one given with the second push never reaches a create function.
    EXPECT_EQ(seenParams, (std::vector<const GameParam*>{param.get(), param.get(), param.get()}));
    EXPECT_EQ(pool->Pop("Fx")->Parent(), pool->Owner());  // no parent given: under the manager
}

TEST_F(TimeoutPoolManagerTest, KeysWithoutObjectsOrWithDestroyedOnesFailSafely) {
    pool->PrePush("Empty", Maker(), nullptr, 0, 3.0f);
    EXPECT_TRUE(pool->IsPooled("Empty"));
    // A push of zero objects registers the key but starts no countdown for it.
    EXPECT_EQ(pool->FindTimeout("Empty"), nullptr);
    EXPECT_EQ(pool->Pop("Empty"), nullptr);  // no create function stored by an empty push
    EXPECT_EQ(pool->Pop("Never"), nullptr);
    // Popping an unknown key does not register it, so only the empty push counts.
    EXPECT_EQ(pool->PoolCount(), 1);

    pool->PrePush("Fx", Maker(), nullptr, 2, 3.0f);
    // The empty push made no objects, so the manager's first child is the oldest object of this
    // key and the next one to be popped.
    engine::Object::Destroy(pool->Owner()->Child(0));
    // A destroyed entry ends the pop with null. It neither moves on to the second object nor
    // creates a new one. The entry has left the queue by then, which is why the logged count is 1
    // and not 2.
    EXPECT_EQ(pool->Pop("Fx"), nullptr);
    EXPECT_TRUE(LoggedError("obj miss key Fx pool count 1"));

    // Returned under a key never pushed: queued, and it still shrinks away.
    engine::Object* stray = engine::Object::Create("Stray");
    pool->Recycle("", stray);
    EXPECT_TRUE(stray->ActiveSelf());
    pool->Recycle("Text", stray);
    EXPECT_FALSE(stray->ActiveSelf());
    EXPECT_EQ(pool->IdleCount("Text"), 1u);
    // No frame has run in this test yet, so this one arms the tick. The 2.5 seconds then hold two
    // ticks, enough to remove an object whose key was never given a timeout.
    harness.StepFrames(1);
    harness.StepSeconds(2.5);
    EXPECT_EQ(pool->IdleCount("Text"), 0u);
}

class TimedPoolObjectTest : public TimeoutPoolManagerTest {
protected:
    // Builds a pool object by hand, without any push. The key has to be set before the object is
    // activated or played, because it returns itself under that key.
    template <class T>
    T* Make(const char* key) {
        engine::Object* object = engine::Object::Create(key);
        T* component = object->AddComponent<T>();
        component->poolKey = key;
        return component;
    }
};

TEST_F(TimedPoolObjectTest, TimedObjectsReturnThemselves) {
    auto* mesh = Make<DevelopeCommon::PoolobjectMeshEffect>("Mesh");
    mesh->LifeTime = 0.5f;
    mesh->Activate(5.0f);  // the template's life time rules
    harness.StepSeconds(0.4);
    EXPECT_TRUE(mesh->Owner()->ActiveSelf());
    harness.StepSeconds(0.2);
    EXPECT_FALSE(mesh->Owner()->ActiveSelf());
    EXPECT_EQ(pool->IdleCount("Mesh"), 1u);

    struct Case { bool loop; float lifeTime; double returnsBy; };  // returnsBy < 0: never
    // A one-shot goes by its 0.7 s duration and ignores the life time of 5. A looping effect goes
    // by the life time passed in, 0.3 s, well before its duration ends. Looping with a life time
    // of 0 it stays out, checked over 3 s.
    for (Case c : {Case{false, 5.0f, 0.8}, Case{true, 0.3f, 0.4}, Case{true, 0.0f, -1.0}}) {
        SCOPED_TRACE(testing::Message() << "loop " << c.loop << " life " << c.lifeTime);
        auto* fx = Make<DevelopeCommon::PoolobjectParticle>("Burst");
        // This is a copy, so the edits below reach the particle system only through SetSettings,
        // which has to come before Activate.
        engine::ParticleSettings settings = fx->Owner()->AddComponent<engine::ParticleSystem>()->Settings();
        settings.duration = 0.7f;
        settings.loop = c.loop;
        fx->GetComponent<engine::ParticleSystem>()->SetSettings(settings);
        fx->Activate(c.lifeTime);
        EXPECT_FLOAT_EQ(fx->Duration(), 0.7f);
        harness.StepSeconds(c.returnsBy < 0 ? 3.0 : c.returnsBy);
        EXPECT_EQ(fx->Owner()->ActiveSelf(), c.returnsBy < 0);
    }
}

TEST_F(TimedPoolObjectTest, ProjectileFliesToItsTargetThenReturnsAndCallsBack) {
    auto* shot = Make<DevelopeCommon::PoolobjectProjectileParticle>("Shot");
    std::vector<glm::vec3> hits;
    bool recycledFirst = false;
    shot->PlayToTarget({0, 0, 0}, {5, 0, 0}, 10.0f, [&](glm::vec3 at) {
        hits.push_back(at);
        // Notes whether the shot was already inactive when the callback ran. The return to the
        // pool comes first, so a callback cannot count on the shot still being shown.
        recycledFirst = !shot->Owner()->ActiveSelf();
    });
    EXPECT_TRUE(shot->IsPlaying());
    EXPECT_NEAR(shot->Owner()->Tf().Forward().x, 1.0f, 1e-4f);
    harness.StepSeconds(0.4);  // 4 units flown, 1 to go
    EXPECT_TRUE(hits.empty());
    EXPECT_NEAR(shot->Owner()->Tf().Position().x, 4.0f, 0.2f);
    harness.StepSeconds(0.1);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], glm::vec3(5, 0, 0));
    EXPECT_TRUE(recycledFirst);

    auto* still = Make<DevelopeCommon::PoolobjectProjectileParticle>("Shot");
    int arrived = 0;
    // Start and target are the same point, so there is no direction to fly in. The shot must still
    // arrive, and call back just once, within a frame.
    still->PlayToTarget({1, 1, 1}, {1, 1, 1}, 10.0f, [&](glm::vec3) { ++arrived; });
    harness.StepFrames(1);
    EXPECT_EQ(arrived, 1);
    // Both shots are back under one key. Little more than half a second has passed, so no shrink
    // tick has taken either away.
    EXPECT_EQ(pool->IdleCount("Shot"), 2u);
}

}  // namespace
