// The earlier pool designs: group pools of scene objects (synchronous and asynchronous fills), the
// single-template UI pools, cached tweens per transform, and the pool test scene's start-up.
#include <gtest/gtest.h>

#include "app/ResourceMan.h"
#include "app/loader/ResourceLoader.h"
#include "app/oldpools/PoolMgr.h"
#include "app/oldpools/PoolTest.h"
#include "app/oldpools/SceneObjectPool.h"
#include "app/oldpools/TweenPoolSystem.h"
#include "app/oldpools/UI/UIObjectPool.h"
#include "app/oldpools/UI/UIPool.h"
#include "data/save/LocalData.h"
#include "data/tables/TableMan.h"
#include "engine/core/Templates.h"
#include "engine/testing/Harness.h"
#include "engine/tween/TransformTweens.h"

namespace OldPoolsCases {

// Marks instances built from the registered template, so a test can tell them from bare objects.
struct Coin : engine::Component {};

}  // namespace OldPoolsCases

namespace {

using engine::Object;
using OldPoolsCases::Coin;

class OldPoolsTest : public ::testing::Test {
protected:
    OldPoolsTest() {
        // The local position is not zero, so a pool that reset it while re-parenting would be
        // noticed.
        engine::Templates::Get().Register("Prefabs/Battle/Coin", [](Object& root) {
            root.AddComponent<Coin>();
            root.Tf().SetLocalPosition({1.0f, 2.0f, 0.0f});
        });
        ResourceMan::In()->LoadAll();
    }
    // As a member it is constructed before the constructor body, so the template registration and
    // LoadAll run with the harness already in place.
    engine::testing::Harness h;
};

TEST_F(OldPoolsTest, GetSafeOfANameWithoutAQueueMakesFiveFromTheRegistryTemplate) {
    SceneObjectPool pool("Coins", "Prefabs/Battle/");
    EXPECT_EQ(pool.Get("Coin"), nullptr) << "no queue yet, and Get makes none";
    Object* coin = pool.GetSafe("Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->Name(), "Coin");
    EXPECT_TRUE(coin->ActiveSelf());
    EXPECT_NE(coin->GetComponent<Coin>(), nullptr);
    // Five were made and one was handed out, which leaves four.
    EXPECT_EQ(pool.IdleCount("Coin"), 4u);
    EXPECT_EQ(coin->Tf().LocalPosition(), glm::vec3(1.0f, 2.0f, 0.0f)) << "local values kept under the group";

    // Four idle, then an empty queue grows by one.
    for (int i = 0; i < 4; ++i)
        pool.Get("Coin");
    // The four takes above emptied the queue, 4 to 0. The next Get makes a single instance and
    // hands it out, so the count stays 0 where a refill of five would leave 4.
    EXPECT_EQ(pool.IdleCount("Coin"), 0u);
    Object* grown = pool.Get("Coin");
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(pool.IdleCount("Coin"), 0u);

    // Putting back deactivates the object, moves it under the pool's group and queues it; a second
    // Put of the same object must not queue it twice, or two takers would share it.
    pool.Put(coin);
    EXPECT_FALSE(coin->ActiveSelf());
    EXPECT_EQ(coin->Parent(), pool.group());
    EXPECT_EQ(pool.IdleCount("Coin"), 1u);
    pool.Put(coin);
    EXPECT_EQ(pool.IdleCount("Coin"), 1u) << "queued once";
    // The queue is looked up by the object's name, and an object whose name has none is reported
    // and not queued.
    pool.Put(Object::Create("Stranger"));
    EXPECT_EQ(h.LogLines().Count(engine::LogLevel::Error, "Stranger has no queue in this pool"), 1u);
    EXPECT_EQ(pool.GetSafe("Nothing"), nullptr) << "no registry template either";

    const engine::Ref<Object> idle(coin);
    pool.Destroy();
    // Destruction shows after a frame, so the reference is checked only once one has passed.
    h.StepFrames(1);
    EXPECT_FALSE(idle) << "idle objects go with the pool";
    EXPECT_FALSE(pool.HasQueue("Coin"));
}

TEST_F(OldPoolsTest, AsynchronousFillsRegisterTheTemplateUnderTheNameAskedForAndAnswerEveryCaller) {
    PoolMgr* manager = PoolMgr::In();
    SceneObjectPool* pool = manager->Create("Loot", "Prefabs/Battle/");
    std::vector<Object*> answers;
    pool->GetAsync("Coin", [&](Object* object) { answers.push_back(object); });
    // Asked for while the first load is still pending: both callers must be answered, each with an
    // instance of its own.
    pool->GetAsync("Coin", [&](Object* object) { answers.push_back(object); });
    EXPECT_TRUE(answers.empty()) << "the template comes through the load queue";
    ASSERT_TRUE(h.StepUntil(20, [&] { return answers.size() == 2; }));
    ASSERT_NE(answers[0], nullptr);
    ASSERT_NE(answers[1], nullptr);
    EXPECT_NE(answers[0], answers[1]);
    EXPECT_EQ(answers[0]->Name(), "Coin");
    EXPECT_TRUE(pool->HasQueue("Coin"));
    // The queue's key is the short name that was asked for, not the full path used for loading;
    // otherwise a later Get by name would miss it.
    EXPECT_FALSE(pool->HasQueue("Prefabs/Battle/Coin"));

    // Once filled, GetAsync answers at once.
    Object* direct = nullptr;
    pool->GetAsync("Coin", [&](Object* object) { direct = object; });
    // No frame is stepped between the call and this check, so the callback must have run inside
    // GetAsync.
    EXPECT_NE(direct, nullptr);

    // A load of a path that holds no template still answers, with none, and says why.
    Object* missing = answers[0];
    // The variable starts out holding a real object, so turning null proves that the callback ran
    // and passed none.
    pool->GetAsync("Ghost", [&](Object* object) { missing = object; });
    ASSERT_TRUE(h.StepUntil(20, [&] { return missing == nullptr; }));
    EXPECT_EQ(h.LogLines().Count(engine::LogLevel::Error, "Prefabs/Battle/Ghost loaded no template"), 1u);
}

TEST_F(OldPoolsTest, AFillFinishingAfterItsPoolIsGoneChangesNothing) {
    bool answered = false;
    {
        SceneObjectPool pool("Gone", "Prefabs/Battle/");
        // The pool leaves scope while its load is still pending. The flag lives outside that
        // scope, so a late callback could still set it and be caught.
        pool.MakePoolAsync("Coin", 3, [&] { answered = true; });
    }
    h.StepFrames(10);
    EXPECT_FALSE(answered);
    EXPECT_EQ(ResourceLoader::In()->PendingCount(), 0u) << "the load itself still ran to its end";
}

TEST_F(OldPoolsTest, PoolMgrKeepsOnePoolPerGroupName) {
    PoolMgr* manager = PoolMgr::In();
    Object* holder = Object::Create("Enemies");
    // A pool made from an existing object uses that object as its group and is found under the
    // object's name.
    SceneObjectPool* byHolder = manager->Create(holder, "Prefabs/Battle/");
    EXPECT_EQ(byHolder->group(), holder);
    // An existing group wins: the second path is ignored and the same pool comes back.
    EXPECT_EQ(manager->Create("Enemies", "elsewhere"), byHolder);
    EXPECT_EQ((*manager)["Enemies"], byHolder);
    EXPECT_EQ(manager->GetPool("Friends"), nullptr);

    // Asking an unknown group creates its pool, with the group name serving as the path too; here
    // it has no trailing slash and the template is still found.
    Object* coin = manager->GetSafe("Prefabs/Battle", "Coin");
    ASSERT_NE(coin, nullptr);
    SceneObjectPool* made = manager->GetPool("Prefabs/Battle");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->group()->Name(), "Prefabs/Battle");
    manager->Put("Prefabs/Battle", coin);
    // Five made, one taken and put back: 4 + 1.
    EXPECT_EQ(made->IdleCount("Coin"), 5u);

    const engine::Ref<Object> idle(coin);
    manager->Destory();
    // The groups are forgotten at once, while their idle objects are gone after the next frame.
    EXPECT_EQ(manager->GroupCount(), 0u);
    h.StepFrames(1);
    EXPECT_FALSE(idle);
}

TEST_F(OldPoolsTest, UIPoolsHandOutNewInstancesWhenEmptyAndQueueThemOnlyWhenPutBack) {
    Object* tmpl = Object::Create("SlotTemplate");
    tmpl->AddComponent<Coin>();
    Object* storage = Object::Create("Storage");
    Object* list = Object::Create("List");
    list->Tf().SetPosition({10.0f, 0.0f, 0.0f});

    // The last argument is the number of instances made up front: 2 here, 0 for the other pool.
    // Both share the storage, so it has two children after both are built.
    UI::UIObjectPool objectPool(tmpl, &storage->Tf(), 4, 2);
    UI::UIPool uiPool(tmpl, &storage->Tf(), 4, 0);
    EXPECT_EQ(objectPool.IdleCount(), 2u);
    EXPECT_EQ(storage->ChildCount(), 2u);
    for (Object* child : storage->Children())
        EXPECT_FALSE(child->ActiveSelf());

    // The cast gives both list elements the same pointer type, which the braced list needs to
    // deduce its element type.
    for (UI::UIObjectPool* pool : {static_cast<UI::UIObjectPool*>(&uiPool), &objectPool}) {
        SCOPED_TRACE(pool == &uiPool ? "UIPool" : "UIObjectPool");
        const size_t idleBefore = pool->IdleCount();
        // Drains what was made up front, two objects or none, so the Get after it meets an empty
        // queue with either pool.
        for (size_t i = 0; i < idleBefore; ++i) {
            Object* idle = pool->Get(&list->Tf());
            EXPECT_TRUE(idle->ActiveSelf());
            EXPECT_EQ(idle->Parent(), list);
        }
        Coin* fresh = pool->Get<Coin>(&list->Tf());
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(fresh->Owner()->Parent(), list);
        EXPECT_EQ(pool->IdleCount(), 0u) << "a new instance is not queued";
        pool->Put(fresh->Owner());
        EXPECT_EQ(pool->IdleCount(), 1u);
        EXPECT_EQ(fresh->Owner()->Parent(), storage);
        EXPECT_FALSE(fresh->Owner()->ActiveSelf());
        // The queue holds only the instance just put back, so the same one must return.
        EXPECT_EQ(pool->Get(nullptr), fresh->Owner());
    }
}

TEST_F(OldPoolsTest, TheCachedTweenIsRestartedOnlyWhenAskedOrNoLongerPlaying) {
    Object* card = Object::Create("Card");
    engine::Transform* tf = &card->Tf();
    // Counts calls of the factory. It stays at 1 through the whole test, which proves that
    // restarts and reversals reuse the cached tween.
    int made = 0;
    const auto moveRight = [&] {
        ++made;
        return engine::TransformTweens::LocalMoveX(*tf, 10.0f, 1.0f).SetEase(engine::Ease::Linear);
    };
    TweenPoolSystem::Play(tf, moveRight, false);
    h.StepSeconds(0.5);
    const float halfway = tf->LocalPosition().x;
    // A linear move of 10 units in one second is at 5 after half a second; the tolerance covers
    // frame steps.
    EXPECT_NEAR(halfway, 5.0f, 0.5f);

    TweenPoolSystem::Play(tf, moveRight, false);  // still playing: left as it is
    h.StepFrames(1);
    EXPECT_GT(tf->LocalPosition().x, halfway);
    EXPECT_EQ(made, 1);

    TweenPoolSystem::Play(tf, moveRight, true);  // asked: from its start again
    h.StepFrames(1);
    // At 10 units per second a restarted move is still below 1 after one frame, whereas an
    // undisturbed one would be past 5.
    EXPECT_LT(tf->LocalPosition().x, 1.0f);

    h.StepSeconds(1.2);
    EXPECT_FLOAT_EQ(tf->LocalPosition().x, 10.0f);
    ASSERT_TRUE(TweenPoolSystem::IsTweener(tf)) << "kept after completing";

    // Runs the completed tween in reverse, from 10 back to about 5 after half a second.
    TweenPoolSystem::PlayBackwards(tf, moveRight, false);
    h.StepSeconds(0.5);
    EXPECT_NEAR(tf->LocalPosition().x, 5.0f, 0.5f);
    EXPECT_TRUE(TweenPoolSystem::IsPlaying(tf));
    TweenPoolSystem::Pause(tf);
    const float paused = tf->LocalPosition().x;
    h.StepFrames(5);
    EXPECT_FLOAT_EQ(tf->LocalPosition().x, paused);
    // Continues backwards from the pause at about 5; one second is more than enough to get back to
    // the start at 0.
    TweenPoolSystem::PlayBackwards(tf, moveRight, false);
    h.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(tf->LocalPosition().x, 0.0f);

    TweenPoolSystem::Play(tf, moveRight, false);  // not playing: restarted
    h.StepSeconds(0.5);
    EXPECT_NEAR(tf->LocalPosition().x, 5.0f, 0.5f);
    EXPECT_EQ(made, 1);

    TweenPoolSystem::Kill(tf);
    EXPECT_FALSE(TweenPoolSystem::IsTweener(tf));
    // The move is killed near 5, so staying there shows that the kill neither completes it to 10
    // nor rewinds it to 0.
    const float killedAt = tf->LocalPosition().x;
    h.StepFrames(5);
    EXPECT_FLOAT_EQ(tf->LocalPosition().x, killedAt) << "stopped without completing";
    EXPECT_FALSE(TweenPoolSystem::GetTweener(tf).IsActive());
}

TEST(PoolTestSceneTest, TheFirstFrameLoadsTheClientTablesAndOpensTheLocalSave) {
    engine::testing::Harness h;
    Object::Create("PoolTest")->AddComponent<PoolTest>();
    // The baseline: adding the component loads nothing yet, so the table found after one frame
    // comes from the component's first frame.
    EXPECT_EQ(Tables::TableMan::Get(Tables::TableKind::Stage), nullptr);
    h.StepFrames(1);
    EXPECT_NE(Tables::TableMan::Get(Tables::TableKind::Stage), nullptr);
    ASSERT_TRUE(LocalData::HasInstance());
    EXPECT_NE(LocalData::In().db, nullptr);
}

}  // namespace
