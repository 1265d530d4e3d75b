// The older gains slot: "x n" in white, doubled and typed in green over half a second, and a
// recycle that ends the typing.
#include "battle/hud/result/UISlotStageResultReward.h"

#include <gtest/gtest.h>

#include <string>

#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolFactory.h"
#include "engine/core/Object.h"
#include "engine/testing/Harness.h"

namespace {

using UI::UISlotStageResultReward;

// Needs only a harness and a slot pool, not the whole result world, because the slot is exercised
// without a popup around it.
class StageResultSlotTest : public ::testing::Test {
protected:
    StageResultSlotTest() {
        auto* pools = Velmora::PoolingSystem::PoolMan::In();
        pools->Init();
        // The pool holds one slot built by hand: a root object with a child label wired to
        // txtCount. With a single preloaded slot, a recycled one can be handed out again, which
        // the test relies on.
        pools->CreatePool<UI::UISlot>(PoolFactory::UISlot,
                                      [](const std::string& name, const Velmora::PoolingSystem::PoolParam&) {
                                          engine::Object* object = engine::Object::Create(name);
                                          object->AddComponent<engine::RectTransform>();
                                          auto* slot = object->AddComponent<UISlotStageResultReward>();
                                          engine::Object* label = engine::Object::Create("txtCount", object);
                                          label->AddComponent<engine::RectTransform>();
                                          slot->txtCount = label->AddComponent<engine::Text>();
                                          return static_cast<UI::UISlot*>(slot);
                                      })
            ->Preload(UISlotStageResultReward::kTemplate, std::nullopt, 1);
    }
    // The body runs before the harness member is destroyed, so the pool is emptied while the
    // harness still exists.
    ~StageResultSlotTest() override { Velmora::PoolingSystem::PoolMan::In()->DestroyAll(); }

    engine::testing::Harness harness;
};

TEST_F(StageResultSlotTest, TheDoubledCountTypesInGreenAndARecycleEndsTheTyping) {
    engine::Object* holder = engine::Object::Create("holder");
    UISlotStageResultReward* slot = UISlotStageResultReward::Gen(nullptr, 7, holder);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->txtCount->GetText(), "x7");
    EXPECT_EQ(slot->txtCount->GetColor(), engine::Color::White());

    // The value doubles at once, 7 to 14, while the text catches up over the typing time. The 0.55
    // s step goes just past its half second.
    slot->ChangeValueDouble();
    EXPECT_EQ(slot->value, 14);
    EXPECT_EQ(slot->txtCount->GetColor(), engine::Color::Green());
    harness.StepSeconds(0.55);
    EXPECT_EQ(slot->txtCount->GetText(), "x14");

    // Doubles again, 14 to 28, and recycles 0.2 s in, while the typing is still under way.
    slot->ChangeValueDouble();
    harness.StepSeconds(0.2);
    slot->Recycle();
    EXPECT_FALSE(slot->txtTween.IsActive());
    UISlotStageResultReward* again = UISlotStageResultReward::Gen(nullptr, 3, holder);
    // It must be the same slot object, since a leftover tween could only spoil the label it was
    // started on.
    ASSERT_EQ(again, slot);
    // Together with the 0.2 s before the recycle this makes 0.7 s, past the half second of typing,
    // so a surviving tween would have had time to put x28 over x3.
    harness.StepSeconds(0.5);
    EXPECT_EQ(again->txtCount->GetText(), "x3") << "the old typing wrote over the new count";
    EXPECT_EQ(again->txtCount->GetColor(), engine::Color::White());
}

}  // namespace
