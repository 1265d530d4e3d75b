// The pool registry and its pools: takes of unknown templates, growth with the first preload's
// parameter, double returns, enable hooks under the holder, disposal, and survival across loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/PoolTestKinds.h"
#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/testing/Harness.h"

namespace {

using engine::Object;
using PoolTestKinds::CountingCreate;
using PoolTestKinds::kKey;
using PoolTestKinds::Thing;
using Velmora::PoolingSystem::Pool;
using Velmora::PoolingSystem::PoolMan;

// Drives component pools through the PoolMan singleton, with one pool made under kKey for the
// fixture's tests. A preload calls the create function and queues inactive instances under the
// pool's holder; a take removes the front one, enables it and places it under the given parent,
// and a put or Recycle brings it back. Instances are matched to their queue by object name. The
// recorded create calls tell reuse from growth, and engine::Ref tells whether an object outlived a
// disposal or a scene load.
class PoolManTest : public ::testing::Test {
protected:
    PoolManTest() {
        // The members are built before this body runs, so the harness already exists here. Init
        // comes before CreatePool because the holder is placed under the manager's own object.
        PoolMan::In()->Init();
        pool = PoolMan::In()->CreatePool<Thing>(kKey, create.Function());
    }

    // Without a parent the instance is enabled but stays under the holder, which matters when the
    // pool is disposed of.
    Thing* Take(const char* templateName, Object* parent = nullptr) {
        return PoolMan::In()->Get<Thing>(kKey, templateName, parent);
    }

    // Declared first, so it is built before the other members and destroyed after them.
    engine::testing::Harness harness;
    CountingCreate create;
    Pool<Thing>* pool = nullptr;
};

TEST_F(PoolManTest, ATemplateNeverPreloadedGivesNoneAndCreatesNothing) {
    pool->Preload("Known", std::nullopt, 1);
    // The preload has already called the create function once, so the test compares with this
    // count rather than with zero.
    const size_t callsBefore = create.calls.size();
    EXPECT_EQ(Take("Unknown"), nullptr);
    EXPECT_EQ(create.calls.size(), callsBefore);
    // A refused take must not leave an empty queue behind, or the next take of that name would
    // count as preloaded and grow the pool.
    EXPECT_FALSE(pool->HasQueue("Unknown"));
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Error, "Unknown was never preloaded"), 1u);
    // Nothing is placed anywhere either.
    Object* parent = Object::Create("Parent");
    EXPECT_EQ(Take("Unknown", parent), nullptr);
    EXPECT_EQ(parent->ChildCount(), 0u);
}

TEST_F(PoolManTest, PreloadsMakeInactiveNamedInstancesUnderTheHolder) {
    pool->Preload("Arrow", std::string("trap_1"), 3);
    // The create function records a call as template:parameter, so three preloads give three equal
    // entries.
    EXPECT_EQ(create.calls, (std::vector<std::string>(3, "Arrow:trap_1")));
    EXPECT_EQ(pool->QueueCount("Arrow"), 3u);
    ASSERT_NE(pool->Holder(), nullptr);
    EXPECT_EQ(pool->Holder()->Name(), kKey);
    EXPECT_EQ(pool->Holder()->Parent(), PoolMan::In()->Owner());
    ASSERT_EQ(pool->Holder()->ChildCount(), 3u);
    for (Object* idle : pool->Holder()->Children()) {
        EXPECT_EQ(idle->Name(), "Arrow");
        EXPECT_FALSE(idle->ActiveSelf());
    }
}

TEST_F(PoolManTest, AnEmptyQueueGrowsByOneWithTheFirstPreloadsParameter) {
    pool->Preload("Slime", std::string("m_1"), 1);
    pool->Preload("Slime", std::string("m_2"), 1);  // a second id on the same template
    Thing* first = Take("Slime");
    Thing* second = Take("Slime");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->param, "m_1");
    EXPECT_EQ(second->param, "m_2");
    EXPECT_EQ(pool->QueueCount("Slime"), 0u);

    Thing* grown = Take("Slime");
    ASSERT_NE(grown, nullptr);
    // The queue is empty by now, so this instance is new. It gets m_1 from the first preload,
    // although m_2 was the parameter used last.
    EXPECT_EQ(grown->param, "m_1");
    EXPECT_EQ(create.calls, (std::vector<std::string>{"Slime:m_1", "Slime:m_2", "Slime:m_1"}));
    EXPECT_EQ(pool->QueueCount("Slime"), 0u);
    // A grown instance needs the template's name too, because Put finds the queue by the object's
    // name.
    EXPECT_EQ(grown->Owner()->Name(), "Slime");
}

TEST_F(PoolManTest, ADoublePutQueuesOnce) {
    pool->Preload("Coin", std::nullopt, 1);
    Thing* coin = Take("Coin");
    ASSERT_NE(coin, nullptr);
    const int disablesBefore = coin->disables;
    PoolMan::In()->Put<Thing>(kKey, coin);
    PoolMan::In()->Put<Thing>(kKey, coin);
    EXPECT_EQ(pool->QueueCount("Coin"), 1u);
    // The first Put disables and queues the coin, while the second finds it already queued and
    // changes nothing.
    EXPECT_EQ(coin->disables, disablesBefore + 1);

    EXPECT_EQ(Take("Coin"), coin);
    // Had the coin been queued twice, this take would hand the same instance to a second user. The
    // queue is empty instead, so the pool grows: one preload and one growth make two create calls.
    Thing* another = Take("Coin");
    EXPECT_NE(another, coin);
    EXPECT_EQ(create.calls.size(), 2u);
}

TEST_F(PoolManTest, TakesAreFirstInFirstOut) {
    pool->Preload("Gem", std::nullopt, 2);
    Thing* a = Take("Gem");
    Thing* b = Take("Gem");
    PoolMan::In()->Put<Thing>(kKey, b);
    PoolMan::In()->Put<Thing>(kKey, a);
    // The returns went b, then a, and the takes follow that order. A stack would give a first.
    EXPECT_EQ(Take("Gem"), b);
    EXPECT_EQ(Take("Gem"), a);
}

TEST_F(PoolManTest, GetRunsTheEnableHooksUnderTheHolderThenPlacesTheInstance) {
    pool->Preload("Bolt", std::nullopt, 1);
    Object* parent = Object::Create("Stage");
    // The bolt stands at world x = 0. Keeping it there under a parent at x = 5 needs a local x of
    // 0 - 5 = -5, which is checked below.
    parent->Tf().SetPosition({5.0f, 0.0f, 0.0f});
    Thing* bolt = Take("Bolt", parent);
    ASSERT_NE(bolt, nullptr);
    // Hooks run before placement, so code in an enable hook sees the holder as parent and not yet
    // the stage.
    EXPECT_EQ(bolt->parentAtEnable, pool->Holder());
    EXPECT_EQ(bolt->Owner()->Parent(), parent);
    EXPECT_TRUE(bolt->Owner()->ActiveInHierarchy());
    // The world position is kept when it is placed.
    EXPECT_FLOAT_EQ(bolt->Owner()->Tf().LocalPosition().x, -5.0f);

    bolt->Recycle();
    EXPECT_FALSE(bolt->Owner()->ActiveSelf());
    EXPECT_EQ(bolt->Owner()->Parent(), pool->Holder());
    EXPECT_EQ(pool->QueueCount("Bolt"), 1u);
}

TEST_F(PoolManTest, DestroyAllThenCreatePoolGivesAFreshPool) {
    pool->Preload("Orb", std::nullopt, 2);
    Thing* out = Take("Orb", Object::Create("Scene object"));
    Thing* outUnderHolder = Take("Orb");  // taken but never placed: still under the holder
    pool->Preload("Orb", std::nullopt, 1);
    // Both earlier instances were taken, so the last child of the holder is the one just
    // preloaded. The unplaced instance sits before it.
    engine::Ref<Thing> idle(pool->Holder()->Children().back()->GetComponent<Thing>());
    engine::Ref<Thing> keptOut(out);
    engine::Ref<Thing> lostOut(outUnderHolder);
    // The references are taken before the disposal because a raw pointer could not tell afterwards
    // whether its object was destroyed.
    engine::Ref<Object> oldHolder(pool->Holder());

    PoolMan::In()->DestroyAll();
    EXPECT_EQ(PoolMan::In()->PoolCount(), 0u);
    EXPECT_TRUE(idle.IsDestroyed());
    EXPECT_TRUE(lostOut.IsDestroyed());
    EXPECT_TRUE(oldHolder.IsDestroyed());
    // Disposal destroys the holder with what hangs under it. This instance was placed under a
    // scene object, so it stays, while the unplaced one is lost although it was in use.
    EXPECT_FALSE(keptOut.IsDestroyed());
    // The root outlives the pools, so the next CreatePool works without another Init.
    EXPECT_NE(PoolMan::In()->Root(), nullptr);

    auto* fresh = PoolMan::In()->CreatePool<Thing>(kKey, create.Function());
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->HasQueue("Orb"));
    EXPECT_EQ(PoolMan::In()->Get<Thing>(kKey, "Orb", nullptr), nullptr);
    ASSERT_NE(fresh->Holder(), nullptr);
    // The old holder is destroyed, so its address is read through GetEvenIfDead purely for the
    // comparison.
    EXPECT_NE(fresh->Holder(), oldHolder.GetEvenIfDead());
    // The new holder has the same name as the old one; stepping on shows that the disposal does
    // not reach it in a later frame.
    harness.StepFrames(2);
    EXPECT_EQ(fresh->Holder()->Name(), kKey);
}

TEST_F(PoolManTest, CreatePoolOfAKeyAlreadyMadeReturnsThatPool) {
    EXPECT_EQ(PoolMan::In()->CreatePool<Thing>(kKey, create.Function()), pool);
    struct Other : engine::Component {};
    // A key is bound to the component type it was first made with. Another type gets null and a
    // log line, and the existing pool stays registered.
    EXPECT_EQ(PoolMan::In()->CreatePool<Other>(kKey, nullptr), nullptr);
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Error, "holds another kind"), 1u);
    EXPECT_EQ(PoolMan::In()->PoolCount(), 1u);
}

TEST_F(PoolManTest, UnknownKeysAndForeignObjectsAreRefusedWithALogLine) {
    EXPECT_EQ(PoolMan::In()->Get<Thing>("NoSuchPool", "Any", nullptr), nullptr);
    Object* stranger = Object::Create("Stranger");
    auto* thing = stranger->AddComponent<Thing>();
    PoolMan::In()->Put<Thing>("NoSuchPool", thing);
    PoolMan::In()->Put<Thing>(kKey, thing);  // its name has no queue in this pool
    PoolMan::In()->Put<Thing>(kKey, nullptr);
    // A refused Put leaves the object as it was, neither deactivated nor moved under a holder.
    EXPECT_TRUE(stranger->ActiveSelf());
    EXPECT_EQ(stranger->Parent(), nullptr);
    // One line comes from Get and one from Put. The Destroy call with the same key follows this
    // count.
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Error, "no pool NoSuchPool"), 2u);
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Error, "Stranger has no queue"), 1u);
    EXPECT_EQ(PoolMan::In()->Destroy<Thing>("NoSuchPool"), false);
    EXPECT_EQ(PoolMan::In()->Destroy<Thing>(kKey), true);
    EXPECT_FALSE(PoolMan::In()->HasPool(kKey));
}

TEST_F(PoolManTest, AnInstanceDestroyedWhileQueuedIsPassedOver) {
    pool->Preload("Leaf", std::nullopt, 2);
    Object* first = pool->Holder()->Child(0);
    Object::Destroy(first);
    Thing* taken = Take("Leaf");
    ASSERT_NE(taken, nullptr);
    EXPECT_NE(taken->Owner(), first);
    // The dead instance at the front is skipped and the second preloaded one is given out, so the
    // create calls stay at two and the pool does not grow.
    EXPECT_EQ(create.calls.size(), 2u);
}

TEST_F(PoolManTest, ACreateFunctionThatMakesNothingIsLogged) {
    auto* empty = PoolMan::In()->CreatePool<Thing>(
        "Empty",
        [](const std::string&, const Velmora::PoolingSystem::PoolParam&) -> Thing* { return nullptr; });
    empty->Preload("Ghost", std::nullopt, 2);
    EXPECT_EQ(empty->QueueCount("Ghost"), 0u);
    EXPECT_EQ(PoolMan::In()->Get<Thing>("Empty", "Ghost", nullptr), nullptr);
    // Two lines come from the preload and the third from Get. The queue exists though it is empty,
    // so Get tries to grow it instead of refusing the name.
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Error, "made nothing for Ghost"), 3u);
}

TEST(PoolManScenes, IdleInstancesAndHoldersSurviveASceneLoad) {
    engine::testing::HarnessOptions options;
    // The scenes have to be in the options when the harness is built, which is why this test makes
    // its own harness instead of using the fixture.
    options.scenes = [](engine::SceneManager& scenes) {
        scenes.Register(0, "First", [](engine::Scene&) { engine::Object::Create("First object"); });
        scenes.Register(1, "Second", [](engine::Scene&) { engine::Object::Create("Second object"); });
    };
    engine::testing::Harness harness(options);
    CountingCreate create;
    PoolMan::In()->Init();
    auto* pool = PoolMan::In()->CreatePool<Thing>(kKey, create.Function());
    pool->Preload("Drop", std::nullopt, 2);
    Object* sceneObject = nullptr;
    for (Object* root : engine::SceneManager::Get().Active()->Roots()) {
        if (root->Name() == "First object") sceneObject = root;
    }
    ASSERT_NE(sceneObject, nullptr);
    // Held as a reference because the scene load destroys the instance together with its parent.
    engine::Ref<Thing> inScene(PoolMan::In()->Get<Thing>(kKey, "Drop", sceneObject));
    ASSERT_TRUE(inScene);

    engine::SceneManager::Get().Load(1);
    harness.StepFrames(2);
    ASSERT_EQ(engine::SceneManager::Get().Active()->Name(), "Second");
    EXPECT_TRUE(inScene.IsDestroyed());  // it went with its scene
    ASSERT_NE(pool->Holder(), nullptr);
    // Two were preloaded and one left with the first scene, so one is still queued under the
    // holder, which the load did not touch.
    EXPECT_EQ(pool->QueueCount("Drop"), 1u);
    EXPECT_NE(PoolMan::In()->Get<Thing>(kKey, "Drop", nullptr), nullptr);
}

}  // namespace
