// Pooled effects: the self-recycle time of looping and non-looping effects, one recycle per
// activation, scale that does not compound, following, a disable that cancels the recycle, and the
// effect take of the pool set-up.
#include "app/effects/ParticleFx.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/OutPoolMan.h"
#include "app/ResourceMan.h"
#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/effects/ParticleFactory.h"
#include "app/pools/PoolBindings.h"
#include "app/pools/PoolFactory.h"
#include "app/pools/PoolFixture.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/render/particles/ParticleSystem.h"
#include "engine/testing/Harness.h"

namespace {

using engine::Object;
using engine::ParticleSystem;
using Velmora::PoolingSystem::PoolMan;

// Adds one particle system with the given length and looping. Play on awake is off, so building a
// template does not start the effect by itself.
ParticleSystem* AddSystem(Object& object, float duration, bool loop) {
    auto* system = object.AddComponent<ParticleSystem>();
    engine::ParticleSettings settings;
    settings.duration = duration;
    settings.loop = loop;
    settings.playOnAwake = false;
    system->SetSettings(settings);
    return system;
}

// "Fx_Two": systems of 0.5 s and (on a child) 1.2 s, neither looping. "Fx_Loop": 0.5 s and a
// looping child of 1 s.
void RegisterEffects() {
    engine::Templates::Get().Register("Prefabs/Fx/Fx_Two", [](Object& root) {
        AddSystem(root, 0.5f, false);
        AddSystem(*Object::Create("Trail", &root), 1.2f, false);
        // The effect component goes on last, when the systems on the root and on the child are
        // already in place.
        root.AddComponent<ParticleFx>();
    });
    engine::Templates::Get().Register("Prefabs/Fx/Fx_Loop", [](Object& root) {
        AddSystem(root, 0.5f, false);
        AddSystem(*Object::Create("Glow", &root), 1.0f, true);
        root.AddComponent<ParticleFx>();
    });
    // This template has the effect component but no particle system. The set-up test uses it for
    // an effect whose take from the pool fails.
    engine::Templates::Get().Register("Prefabs/Fx/Fx_Cold",
                                      [](Object& root) { root.AddComponent<ParticleFx>(); });
    // Loading comes after the registrations, so that the new templates are among those loaded.
    ResourceMan::In()->LoadAll();
}

class ParticleFxTest : public ::testing::Test {
protected:
    // The templates must be registered before the preloads ask for them. One instance of each is
    // made, which lets the tests tell from a queue count of 1 that the instance they took has come
    // back.
    ParticleFxTest() {
        RegisterEffects();
        PoolMan::In()->Init();
        pool = PoolMan::In()->CreatePool<ParticleFx>(PoolFactory::PARTICLEFX, ParticleFactory::Create);
        pool->Preload("Fx_Two", std::string("fx_two"), 1);
        pool->Preload("Fx_Loop", std::string("fx_loop"), 1);
    }

    ParticleFx* Take(const char* templateName) {
        return PoolMan::In()->Get<ParticleFx>(PoolFactory::PARTICLEFX, templateName, nullptr);
    }
    // True when the instance is switched off and the queue holds exactly one entry. An effect put
    // back twice would make the count 2 and fail here too.
    bool InPool(ParticleFx* fx, const char* templateName) {
        return pool->QueueCount(templateName) == 1 && !fx->Owner()->ActiveSelf();
    }

    engine::testing::Harness harness;
    Velmora::PoolingSystem::Pool<ParticleFx>* pool = nullptr;
};

struct RecycleCase {
    const char* templateName;
    float lifeTime;
    std::optional<float> recycledAt;  // seconds of game time; none: it stays out
};

class ParticleFxRecycleTest : public ParticleFxTest, public ::testing::WithParamInterface<RecycleCase> {};

// Checks just before and just after the expected moment. For 1.2 s that means still out at 1.15 s
// and back at 1.25 s. A case without a recycle time is checked around 5 s and must be out both
// times.
TEST_P(ParticleFxRecycleTest, RecyclesItselfAfterItsPlayTime) {
    const RecycleCase& c = GetParam();
    ParticleFx* fx = Take(c.templateName);
    ASSERT_NE(fx, nullptr);
    fx->Activate({1.0f, 2.0f, 0.0f}, c.lifeTime);
    // An activated effect is counted as out, and the count must drop to 0 once it has recycled
    // itself.
    EXPECT_EQ(OutPoolMan::In()->Count(), 1u);
    const float until = c.recycledAt.value_or(5.0f);
    harness.StepSeconds(until - 0.05);
    EXPECT_FALSE(InPool(fx, c.templateName));
    harness.StepSeconds(0.1);
    EXPECT_EQ(InPool(fx, c.templateName), c.recycledAt.has_value());
    EXPECT_EQ(OutPoolMan::In()->Count(), c.recycledAt ? 0u : 1u);
    // The duration is that of the longest system, 1.2 s or 1.0 s, whatever life time was passed.
    // The name is wrapped in a string because comparing two char pointers would compare addresses.
    EXPECT_FLOAT_EQ(fx->Duration(), c.templateName == std::string("Fx_Two") ? 1.2f : 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Durations, ParticleFxRecycleTest,
                         ::testing::Values(RecycleCase{"Fx_Two", 0.0f, 1.2f},           // the longest system
                                           RecycleCase{"Fx_Two", 3.0f, 1.2f},           // life time ignored
                                           RecycleCase{"Fx_Loop", 0.0f, std::nullopt},  // its owner ends it
                                           RecycleCase{"Fx_Loop", 2.0f, 2.0f}));

// The owner, the pending wait and the stage end may all recycle one activation: it goes back once,
// and the wait of an earlier activation never ends a later one.
TEST_F(ParticleFxTest, OneActivationIsRecycledOnce) {
    ParticleFx* fx = Take("Fx_Two");
    fx->Activate({}, 0);
    harness.StepSeconds(0.3);
    // At 0.3 s the wait for 1.2 s is still pending. Two direct recycles and the clearing of the
    // effects that are out must together leave a single entry in the queue.
    fx->Recycle();
    fx->Recycle();
    OutPoolMan::In()->Clear();
    EXPECT_TRUE(InPool(fx, "Fx_Two"));

    ASSERT_EQ(Take("Fx_Two"), fx);  // the same instance, activated again
    fx->Activate({}, 0);
    // The second activation starts at 0.3 s and is due at 1.5 s. This step reaches 1.3 s, so a
    // wait left over from the first activation would already have ended it. The next step reaches
    // 1.6 s.
    harness.StepSeconds(1.0);  // past the first activation's 1.2 s
    EXPECT_FALSE(InPool(fx, "Fx_Two"));
    harness.StepSeconds(0.3);
    EXPECT_TRUE(InPool(fx, "Fx_Two"));
}

TEST_F(ParticleFxTest, ScaleStartsFromTheTemplateEachActivation) {
    ParticleFx* fx = Take("Fx_Two");
    // The scale is read before the first activation, as the base for both comparisons.
    const glm::vec3 origin = fx->localScale();
    fx->Activate({}, 0);
    fx->SetScale(2.0f);
    EXPECT_EQ(fx->localScale(), origin * 2.0f);
    fx->Recycle();
    // The pool holds one instance, so this take gives the same object, still reached through fx.
    // If the earlier scale had been kept, the second doubling would give four times the origin.
    Take("Fx_Two")->Activate({}, 0);
    fx->SetScale(2.0f);
    EXPECT_EQ(fx->localScale(), origin * 2.0f);
}

TEST_F(ParticleFxTest, FollowsItsTargetUntilRecycled) {
    Object* target = Object::Create("Monster");
    // The looping effect with life time 0 does not recycle itself, so only the explicit call below
    // ends the following.
    ParticleFx* fx = Take("Fx_Loop");
    // The target is set before the activation, which must therefore keep it.
    fx->SetFollow(target);
    fx->Activate({}, 0);
    target->Tf().SetPosition({3.0f, 4.0f, 0.0f});
    harness.StepFrames(1);
    EXPECT_EQ(fx->position(), glm::vec3(3.0f, 4.0f, 0.0f));
    fx->Recycle();
    EXPECT_FALSE(fx->IsFollowing());
    // The same instance is activated again without a target. Moving the old target to x = 7 must
    // no longer carry the effect along.
    Take("Fx_Loop")->Activate({}, 0);
    target->Tf().SetPosition({7.0f, 0.0f, 0.0f});
    harness.StepFrames(1);
    EXPECT_NE(fx->position().x, 7.0f);
}

TEST_F(ParticleFxTest, DisablingCancelsThePendingRecycle) {
    ParticleFx* fx = Take("Fx_Two");
    fx->Activate({}, 0);
    harness.StepSeconds(0.5);
    fx->Owner()->SetActive(false);
    harness.StepSeconds(0.2);
    fx->Owner()->SetActive(true);
    // The total is now 2.7 s. A wait that went on would have ended at 1.2 s, and one restarted on
    // enabling at 1.9 s, so neither happened and the effect stays out until someone recycles it.
    harness.StepSeconds(2.0);
    EXPECT_EQ(pool->QueueCount("Fx_Two"), 0u);
    EXPECT_FALSE(fx->IsRecycled());
}

// The set-up's effect take, with the real effect kind bound to the effect pool.
class GenerateFxTest : public pooltest::PoolSetUpTest {
protected:
    // The existing binding is removed before the real effect kind is bound, and the pools are
    // created last because they are built from the bindings.
    GenerateFxTest() {
        RegisterEffects();
        PoolBindings::Unbind(PoolFactory::PARTICLEFX);
        PoolBindings::Bind<ParticleFx>(PoolFactory::PARTICLEFX, ParticleFactory::Create);
        PoolFactory::CreatePoolCommon();
    }
};

TEST_F(GenerateFxTest, TakesByEffectIdAndLogsARowThatIsNotPooled) {
    Object* parent = Object::Create("Trap");
    // The parent stands away from the origin, so that a kept world position (0) and a reset local
    // one (x = 2) give different results below.
    parent->Tf().SetPosition({2.0f, 0.0f, 0.0f});

    ParticleFx* loose = PoolFactory::GenerateFx("fx_two", parent, false);
    ASSERT_NE(loose, nullptr);
    EXPECT_TRUE(loose->Owner()->ActiveSelf());
    // With false as the last argument the effect stays under the pool's holder and is not attached
    // to the object passed in.
    EXPECT_EQ(loose->Owner()->Parent(), PoolMan::In()->FindPool<ParticleFx>("Particle")->Holder());

    ParticleFx* placed = PoolFactory::GenerateFx("fx_loop", parent, true);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->Owner()->Parent(), parent);
    EXPECT_EQ(placed->position(), glm::vec3(0.0f));  // world position kept, no local reset

    // A row whose effect cannot be taken and an id without a row both give null, but each writes
    // its own log line.
    EXPECT_EQ(PoolFactory::GenerateFx("fx_cold", parent, true), nullptr);
    EXPECT_EQ(Errors("ParticleFx 컴퍼넌트가 Fx_Cold 파티클에 붙어있는지 확인할것!"), 1u);
    EXPECT_EQ(PoolFactory::GenerateFx("fx_none", parent, true), nullptr);
    EXPECT_TRUE(harness.LogLines().Contains("Wrong Id fx_none"));
    // Only the placed effect became a child. The loose one and the two failed takes added nothing.
    EXPECT_EQ(parent->ChildCount(), 1u);
}

}  // namespace
