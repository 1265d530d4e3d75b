// List slots through their pool: a recycled slot comes back clean under its new holder and is
// queued once however often it is recycled.
#include "ui/slot/UISlot.h"

#include <gtest/gtest.h>

#include <string>

#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolFactory.h"
#include "engine/core/Object.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Object;
using Velmora::PoolingSystem::PoolMan;

class UISlotTest : public ::testing::Test {
protected:
    // Registers the slot pool anew for each test. The callback builds a slot whenever the pool has
    // none to give, adding the RectTransform before the UISlot. One slot per name is preloaded, so
    // the first take of a name needs nothing new.
    UISlotTest() {
        PoolMan::In()->Init();
        auto* pool = PoolMan::In()->CreatePool<UI::UISlot>(
            PoolFactory::UISlot, [this](const std::string& name, const Velmora::PoolingSystem::PoolParam&) {
                ++made;
                Object* object = Object::Create(name);
                object->AddComponent<engine::RectTransform>();
                return object->AddComponent<UI::UISlot>();
            });
        for (const char* name : {"UISlotReward", "UISlotQuest"})
            pool->Preload(name, std::nullopt, 1);
        // Preloading has already run the callback, so without this reset the tests would count
        // those slots too.
        made = 0;  // counts what the takes had to make
    }
    ~UISlotTest() override { PoolMan::In()->DestroyAll(); }

    // Members are built before the constructor body and destroyed after the destructor body, so
    // the harness is up when the pools are created and still up during DestroyAll.
    engine::testing::Harness h;
    int made = 0;
};

TEST_F(UISlotTest, RecycledSlotIsTakenBackCleanUnderItsNewHolder) {
    Object* listA = Object::Create("listA");
    listA->Tf().SetPosition({3, 4, 0});
    UI::UISlot* slot = UI::UISlot::Gen("UISlotReward", listA);
    ASSERT_NE(slot, nullptr);
    EXPECT_NE(slot->rect, nullptr);
    EXPECT_EQ(slot->parent(), &listA->Tf());
    // Scale and position are moved away from 1 and 0, so the checks after the second take fail if
    // the old values survive.
    slot->SetLocalScale({0.3f, 0.3f, 1});
    slot->SetLocalPosition({120, -40, 0});

    slot->Recycle();
    EXPECT_FALSE(slot->Owner()->ActiveSelf());

    Object* listB = Object::Create("listB");
    listB->Tf().SetPosition({-7, 2, 0});
    UI::UISlot* again = UI::UISlot::Gen("UISlotReward", listB);
    ASSERT_EQ(again, slot);
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(again->Owner()->ActiveSelf());
    EXPECT_EQ(again->parent(), &listB->Tf());
    EXPECT_EQ(again->localScale(), glm::vec3(1.0f));
    EXPECT_EQ(again->localPosition(), glm::vec3(0.0f));
}

TEST_F(UISlotTest, RecyclingTwiceQueuesOnce) {
    Object* list = Object::Create("list");
    UI::UISlot* slot = UI::UISlot::Gen("UISlotQuest", list);
    ASSERT_NE(slot, nullptr);
    slot->Recycle();
    slot->Recycle();
    UI::UISlot* first = UI::UISlot::Gen("UISlotQuest", list);
    UI::UISlot* second = UI::UISlot::Gen("UISlotQuest", list);
    EXPECT_EQ(first, slot);
    EXPECT_NE(second, slot) << "a slot queued twice would be handed out twice";
    // One slot was preloaded: the first take returns it, and the second finds the queue empty and
    // makes one.
    EXPECT_EQ(made, 1);
}

}  // namespace
