// The shipped monster templates: every component a monster needs, bound to the copy's own pieces,
// the skeleton of the monster's row, and the skeleton's events reaching the copy's event entity.
#include <gtest/gtest.h>

#include <string>

#include "app/TableResourceSource.h"
#include "battle/hud/HPBarController.h"
#include "battle/hud/HUDLogController.h"
#include "battle/world/MonsterBuffContainer.h"
#include "battle/world/MonsterFactory.h"
#include "battle/world/MonsterHudHolder.h"
#include "battle/world/render/RenderTestKit.h"

namespace {

using rendertest::Object;

// Creates monsters through MonsterFactory and checks how the finished copy is wired. The fixture
// registers the factory's templates on top of the render world and loads the prefabs, so Create
// has templates to work from. The first test walks from the Monster through its AI, control,
// battle and render parts and checks that the references lead back into the same object tree. The
// second plays an attack on a created monster and looks for the effect that the skeleton's event
// brings up.
class MonsterTemplateTest : public rendertest::RenderWorld {
protected:
    MonsterTemplateTest() {
        for (const TemplateRegistry::Entry& entry : MonsterFactory::Templates())
            engine::Templates::Get().Register(entry.name, entry.builder);
        TableResourceSource::Install();  // the rows' skeletons and sprites, as the game wires them
        // The base constructor did its own loading before these templates were registered, so the
        // prefabs are loaded again now that they are.
        ResourceMan::In()->LoadAllPrefabs("Prefabs");
    }
};

template <class T>
bool InTree(const Object* root, const T* component) {
    // The root itself counts as well as any descendant. A null component or root gives false, so a
    // missing reference fails the expectation instead of being dereferenced.
    return component != nullptr && root != nullptr &&
           (component->Owner() == root || component->Owner()->IsChildOf(root));
}

TEST_F(MonsterTemplateTest, EveryTemplateGivesTheMonsterAllItsComponents) {
    struct Case {
        const char* templateName;
        const char* id;
        const char* skeleton;
    };
    for (const Case& c : {Case{"MonsterLand", "m101", "mon_m101"}, Case{"MonsterSky", "m103", "mon_m103"},
                          Case{"MonsterBoss", "m121", "mon_m121"}}) {
        SCOPED_TRACE(c.templateName);
        // The template name picks the set of components and the id picks the row: MonsterLand with
        // m101 has to end up with the skeleton mon_m101.
        Monster* monster = MonsterFactory::Create(c.templateName, Velmora::PoolingSystem::PoolParam(c.id));
        ASSERT_NE(monster, nullptr);
        const Object* root = monster->Owner();
        EXPECT_TRUE(root->CompareTag("Monster"));

        // ASSERT guards the pointers that later lines go through. It leaves the whole test, so a
        // missing part here also skips the templates still to come.
        ASSERT_NE(monster->ai.Get(), nullptr);
        EXPECT_NE(monster->ai->fsm, nullptr) << "Init made the state machine";
        ASSERT_NE(monster->control.Get(), nullptr);
        EXPECT_NE(monster->control->character.Get(), nullptr);
        EXPECT_NE(monster->control->bodyCon.Get(), nullptr);
        ASSERT_NE(monster->control->movement.Get(), nullptr);
        EXPECT_NE(monster->control->movement->fly.Get(), nullptr);
        EXPECT_NE(monster->control->jump.Get(), nullptr);

        BattleEntity* battle = monster->battle.Get();
        ASSERT_NE(battle, nullptr);
        EXPECT_NE(dynamic_cast<MonsterBuffContainer*>(battle->buffCon()), nullptr);
        ASSERT_NE(battle->hpBar.Get(), nullptr);
        ASSERT_NE(battle->hudHolder.Get(), nullptr);
        // Tf() gives a reference, so this compares addresses: the bar's own transform has to be
        // the anchor itself, not merely a transform at the same place.
        EXPECT_EQ(&battle->hpBar->Owner()->Tf(), battle->hudHolder->hp()) << "the bar sits on its anchor";
        ASSERT_NE(battle->log.Get(), nullptr);
        EXPECT_EQ(&battle->log->Owner()->Tf(), battle->hudHolder->log());

        RenderEntity* render = monster->render.Get();
        ASSERT_NE(render, nullptr);
        ASSERT_NE(render->skeleton.Get(), nullptr);
        EXPECT_EQ(render->fxRender.Get(), monster->GetComponentInChildren<FxRenderer>());
        ASSERT_NE(render->skeleton->_skeletonDataAsset(), nullptr);
        EXPECT_EQ(render->skeleton->_skeletonDataAsset()->Name(), c.skeleton);
        EXPECT_NE(monster->eventHandler.Get(), nullptr);
        EXPECT_NE(monster->activeController.Get(), nullptr);
        EXPECT_NE(monster->fireTrf(), nullptr);

        // Each reference is the copy's own piece, not the template's.
        EXPECT_TRUE(InTree(root, monster->ai.Get()));
        EXPECT_TRUE(InTree(root, battle->hpBar.Get()));
        EXPECT_TRUE(InTree(root, battle->buffCon()));
        EXPECT_TRUE(InTree(root, render->skeleton.Get()));
        EXPECT_TRUE(InTree(root, render->fxRender.Get()));
        EXPECT_TRUE(InTree(root, monster->control->movement.Get()));
    }
}

TEST_F(MonsterTemplateTest, TheSkeletonsEventsReachTheCopysEventEntity) {
    Monster* monster = MonsterFactory::Create("MonsterLand", Velmora::PoolingSystem::PoolParam("m101"));
    ASSERT_NE(monster, nullptr);
    // This monster comes straight from the factory, so the drawing is activated by hand, as Make
    // does for its rigs.
    monster->render->Activate();
    monster->render->PlayAnimation("attack", false, nullptr);
    harness.StepSeconds(0.5);
    // The attack's swipe effect is keyed at its hit.
    EXPECT_EQ(Shown("fx_mon_attack_swipe").size(), 1u);
}

}  // namespace
