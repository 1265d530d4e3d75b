// The flip, exit and entrance triggers, the one-object trigger of the dig action, and the scene's
// transporters and triggers made from the battle layout.
#include <gtest/gtest.h>

#include <string>

#include "app/ResourceMan.h"
#include "app/TemplateRegistry.h"
#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolBindings.h"
#include "app/pools/PoolFactory.h"
#include "app/pools/PoolPlan.h"
#include "battle/world/BattleLayout.h"
#include "battle/world/Map/TriggerTemplates.h"
#include "battle/world/Map/MapTriggerBuilder.h"
#include "battle/world/Map/MonsterTriggers.h"
#include "battle/world/Map/TransporterEnter.h"
#include "battle/world/Map/TriggerFlip.h"
#include "battle/world/Map/TriggerObject.h"
#include "battle/world/triggers/TriggerTestWorld.h"

namespace triggertest {
namespace {

using controllertest::FloorY;

// Monsters come from the fixture as rigs, whose AI, body and monster show what a trigger did to
// them, and this helper finds the collider a trigger is told about; callers dereference it, so the
// rig must have one. Some tests call Flip or OnTriggerEnter directly, so the trigger's rule is
// checked apart from physics, while others step frames and let the overlap itself set it off. The
// last two build from a layout: one compares the objects with the built-in layout entry by entry,
// the other switches a group off and on around a waiting monster.
engine::BoxCollider* ColliderOf(const Rig& rig) {
    return rig.object->GetComponent<engine::BoxCollider>();
}

TEST_F(TriggerWorld, FlipSendsOnlyMonstersFacingAwayAndNotRiding) {
    struct Case {
        const char* name;
        TriggerFlip::SendDir sendDir;
        bool facingRight;
        Fsm::State current;
        bool live;
        bool turns;
    };
    // The first two rows are turned, and the next two already face the way they are sent. The last
    // three repeat the first row with one change each, in state or in life, so every refusal has a
    // single cause.
    const Case cases[] = {
        {"left turns one facing right", TriggerFlip::SendDir::left, true, Fsm::State::Move, true, true},
        {"right turns one facing left", TriggerFlip::SendDir::right, false, Fsm::State::Move, true, true},
        {"left leaves one facing left", TriggerFlip::SendDir::left, false, Fsm::State::Move, true, false},
        {"right leaves one facing right", TriggerFlip::SendDir::right, true, Fsm::State::Move, true, false},
        {"a transported monster is left alone", TriggerFlip::SendDir::left, true, Fsm::State::Transport, true,
         false},
        {"a flyer moving between floors is left alone", TriggerFlip::SendDir::left, true,
         Fsm::State::VerticalMove, true, false},
        {"a dead monster is left alone", TriggerFlip::SendDir::left, true, Fsm::State::Move, false, false},
    };
    // Each monster gets its own spot, from x -4 to x 2 in steps of 1, because those of earlier
    // rounds are still in the scene.
    float x = -4.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig = MakeMonster(glm::vec2(x, FloorY(1)), LocateType::land, c.facingRight);
        x += 1.0f;
        Settle(rig);
        // State, life and force are set after Settle, so nothing that happens while settling can
        // overwrite what Flip is meant to meet.
        rig.ai->current = c.current;
        rig.monster->live = c.live;
        rig.body->SetHorizontalForce(2.5f);
        // A bare local trigger with no object in the scene; its direction and the monster are all
        // that Flip is given.
        TriggerFlip flip;
        flip.sendDir = c.sendDir;
        flip.Flip(rig.monster);
        EXPECT_EQ(rig.FacingRight(), c.turns ? !c.facingRight : c.facingRight);
        // The AI's current field was set by hand above, so the state machine is asked instead: it
        // is in Idle only if Flip put it there.
        EXPECT_EQ(rig.ai->fsm->IsCurrentState(Fsm::State::Idle), c.turns);
        // The force of 2.5 tells the outcomes apart: a turned monster is stopped at 0, while one
        // left alone keeps its speed.
        EXPECT_FLOAT_EQ(rig.body->Velocity().x, c.turns ? 0.0f : 2.5f);
    }
}

// Both end up facing right for different reasons: the first is turned, the second is left as it
// was. A trigger that turned everyone would fail on the second.
TEST_F(TriggerWorld, MonsterFlipTurnsBackOnlyMonstersFacingLeft) {
    Rig left = MakeMonster(glm::vec2(-2.0f, FloorY(0)), LocateType::land, false);
    Rig right = MakeMonster(glm::vec2(2.0f, FloorY(0)), LocateType::land, true);
    TriggerMonsterFlip flip;
    flip.OnTriggerEnter(*ColliderOf(left));
    flip.OnTriggerEnter(*ColliderOf(right));
    EXPECT_TRUE(left.FacingRight());
    EXPECT_TRUE(right.FacingRight());
}

TEST_F(TriggerWorld, ExitBooksOnlyACarrierAsAThief) {
    Rig carrier = MakeMonster(glm::vec2(-2.0f, FloorY(0)));
    carrier.ai->carried = MakeTreasure(0, carrier.monster);
    Rig seeker = MakeMonster(glm::vec2(2.0f, FloorY(0)));
    Rig untagged = MakeMonster(glm::vec2(0.0f, FloorY(0)));
    untagged.ai->carried = MakeTreasure(0, untagged.monster);
    untagged.object->SetTag("Untagged");

    TriggerMonsterExit exit;
    // The seeker has the tag but no treasure, and the untagged one a treasure but no tag. Both go
    // before the carrier, so the empty list shows that either lack is enough for a refusal.
    exit.OnTriggerEnter(*ColliderOf(seeker));
    exit.OnTriggerEnter(*ColliderOf(untagged));
    EXPECT_TRUE(stage->thieves.empty());
    exit.OnTriggerEnter(*ColliderOf(carrier));
    // Asserted, not merely expected, because the next line reads the first element.
    ASSERT_EQ(stage->thieves.size(), 1u);
    EXPECT_EQ(stage->thieves[0], carrier.monster);
    EXPECT_TRUE(carrier.ai->stolen);
    EXPECT_TRUE(carrier.monster->recycled);
}

TEST_F(TriggerWorld, EntranceMakesAnActivatingMonsterSeekAgain) {
    Rig back = MakeMonster(glm::vec2(-2.0f, FloorY(0)));
    // This is the mark a treasure room leaves on its visitors. Both monsters start with it set, so
    // the dead one keeping it shows that it was passed over.
    back.ai->everBeenTreasureRoom = true;
    Rig dead = MakeMonster(glm::vec2(2.0f, FloorY(0)));
    dead.ai->everBeenTreasureRoom = true;
    dead.monster->live = false;
    EntranceTrigger entrance;
    entrance.OnTriggerEnter(*ColliderOf(back));
    entrance.OnTriggerEnter(*ColliderOf(dead));
    EXPECT_FALSE(back.ai->everBeenTreasureRoom);
    EXPECT_TRUE(dead.ai->everBeenTreasureRoom);
}

TEST_F(TriggerWorld, TriggerObjectWaitsForItsOneObject) {
    Rig digger = MakeMonster(glm::vec2(-2.0f, FloorY(1)));
    Rig other = MakeMonster(glm::vec2(2.0f, FloorY(1)));
    engine::Object* root = engine::Object::Create("TriggerObject");
    TriggerObject::Build(*root);
    auto* trigger = root->GetComponent<TriggerObject>();
    ASSERT_NE(trigger, nullptr);
    int arrivals = 0;
    trigger->Init(
        digger.object, [&] { ++arrivals; }, glm::vec3(1.0f, FloorY(2) + 0.5f, 0.0f), glm::vec2(0.25f, 1.0f));
    EXPECT_EQ(trigger->col->Size(), glm::vec2(0.25f, 1.0f));
    EXPECT_EQ(glm::vec2(root->Tf().Position()), glm::vec2(1.0f, FloorY(2) + 0.5f));

    trigger->OnTriggerEnter(*ColliderOf(other));
    EXPECT_EQ(arrivals, 0);
    trigger->OnTriggerEnter(*ColliderOf(digger));
    EXPECT_EQ(arrivals, 1);
    // The same object raised the count a moment ago; once the trigger is deactivated, even the
    // awaited object is ignored and the count stays at 1.
    trigger->DeActivate();
    trigger->OnTriggerEnter(*ColliderOf(digger));
    EXPECT_EQ(arrivals, 1);
}

TEST_F(TriggerWorld, TriggerObjectFiresWhenItsObjectArrives) {
    Rig digger = MakeMonster(glm::vec2(3.0f, FloorY(1)));
    engine::Object* root = engine::Object::Create("TriggerObject");
    TriggerObject::Build(*root);
    auto* trigger = root->GetComponent<TriggerObject>();
    int arrivals = 0;
    trigger->Init(
        digger.object, [&] { ++arrivals; }, glm::vec3(-3.0f, FloorY(1) + 0.5f, 0.0f), glm::vec2(0.25f, 1.0f));
    // The digger is still at x 3, six units from the trigger at x -3, so these frames show that
    // nothing fires without contact.
    harness.StepFrames(3);
    EXPECT_EQ(arrivals, 0);
    digger.object->Tf().SetPosition(glm::vec3(-3.0f, FloorY(1), 0.0f));
    // The digger stays inside for three frames and still counts once: entering fires the callback,
    // staying does not.
    harness.StepFrames(3);
    EXPECT_EQ(arrivals, 1);
}

// The dig action's round trip: taken from the bound pool, waiting, then back in the pool at the
// origin without its callback.
TEST_F(TriggerWorld, TriggerObjectComesFromItsPoolAndGoesBack) {
    // The order matters: the templates are registered before the prefabs are loaded, and the pool
    // is bound before Fill, which makes its two triggers through that binding.
    TemplateRegistry::Register(harness.GetRuntime().TemplateStore(), "triggers", TriggerTemplates::List());
    auto* pools = Velmora::PoolingSystem::PoolMan::In();
    pools->Init();
    ResourceMan::In()->LoadAllPrefabs("Prefabs");
    TriggerTemplates::BindPools();
    const int32_t made = PoolFactory::Fill(
        {{PoolFactory::POOL_OBJ_Trigger, TriggerObject::PREFAB, {{TriggerObject::PREFAB, {}, 2}}}});
    // Unbound before the assertion, because a failing ASSERT_EQ leaves the test at once and would
    // skip this call.
    PoolBindings::Unbind(PoolFactory::POOL_OBJ_Trigger);
    ASSERT_EQ(made, 2);
    // Looks the pool up anew on each call and reads 0 if there is none.
    auto idle = [pools] {
        auto* pool = pools->FindPool<TriggerObject>(PoolFactory::POOL_OBJ_Trigger);
        return pool != nullptr ? pool->QueueCount(TriggerObject::PREFAB) : 0u;
    };

    Rig digger = MakeMonster(glm::vec2(-2.0f, FloorY(1)));
    int arrivals = 0;
    TriggerObject* trigger = TriggerObject::Create(digger.object, [&] { ++arrivals; },
                                                   glm::vec3(2.0f, FloorY(2) + 0.5f, 0.0f), glm::vec2(0.25f, 1.0f));
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(idle(), 1u);
    EXPECT_EQ(trigger->waitFor(), digger.object);
    EXPECT_EQ(trigger->col->Size(), glm::vec2(0.25f, 1.0f));
    trigger->OnTriggerEnter(*ColliderOf(digger));
    EXPECT_EQ(arrivals, 1);

    // Going back to the pool has to wipe the previous use: the awaited object, the position and
    // the callback. Otherwise the next taker could be answered for this digger.
    trigger->Recycle();
    EXPECT_EQ(idle(), 2u);
    EXPECT_EQ(trigger->waitFor(), nullptr);
    EXPECT_EQ(trigger->position(), glm::vec3(0.0f));
    // The pointer can still be used because the pool keeps the object alive. Its old digger
    // touches it again and the count stays at 1.
    trigger->OnTriggerEnter(*ColliderOf(digger));
    EXPECT_EQ(arrivals, 1);
}

TEST_F(TriggerWorld, LayoutBuildsEveryTransporterAndTrigger) {
    const BattleLayout& layout = BattleLayout::BuiltIn();
    engine::Object* parent = engine::Object::Create("scene");
    const MapTriggerBuilder::Built built = MapTriggerBuilder::Build(layout, parent);
    // Object i is compared with layout entry i, so the builder must keep the layout's order. The
    // assertion also keeps the index below within range.
    ASSERT_EQ(built.transporters.size(), layout.transporters.size());
    EXPECT_EQ(built.triggers.size(), layout.triggers.size());
    for (size_t i = 0; i < layout.transporters.size(); ++i) {
        const BattleLayout::Transporter& entry = layout.transporters[i];
        SCOPED_TRACE(entry.name);
        const TransporterEnter* enter = built.transporters[i].Get();
        ASSERT_NE(enter, nullptr);
        // The layout names kinds as text, so its strings must match the spelling of the
        // enumerators.
        EXPECT_EQ(engine::EnumName(enter->kind), entry.kind);
        EXPECT_EQ(enter->enterFloor, entry.enterFloor);
        EXPECT_EQ(enter->exitFloor, entry.exitFloor);
        EXPECT_EQ(glm::vec2(enter->Owner()->Tf().Position()), entry.enter);
        EXPECT_EQ(glm::vec2(enter->exit->ExitObject()->Tf().Position()), entry.exit);
        const auto* box = enter->Owner()->GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->IsTrigger());
        EXPECT_EQ(box->Size(), entry.size);
        // An entry that names a switch must hang under that switch's object, since switching the
        // group off works through the parent.
        if (!entry.switchName.empty()) {
            const auto group = built.switches.find(entry.switchName);
            ASSERT_NE(group, built.switches.end());
            EXPECT_EQ(enter->Owner()->Parent(), group->second.Get());
        }
    }
    for (size_t i = 0; i < layout.triggers.size(); ++i) {
        const BattleLayout::Trigger& entry = layout.triggers[i];
        SCOPED_TRACE(entry.kind);
        const engine::Object* object = built.triggers[i].Get();
        ASSERT_NE(object, nullptr);
        if (entry.kind == "Flip") {
            const auto* flip = object->GetComponent<TriggerFlip>();
            ASSERT_NE(flip, nullptr);
            EXPECT_EQ(engine::EnumName(flip->sendDir), entry.sendDir);
        }
        // Each comparison works both ways: the component must be present for its own kind and
        // absent for every other.
        EXPECT_EQ(object->GetComponent<TriggerMonsterExit>() != nullptr, entry.kind == "Exit");
        EXPECT_EQ(object->GetComponent<EntranceTrigger>() != nullptr, entry.kind == "Entrance");
        EXPECT_EQ(object->GetComponent<TriggerMonsterFlip>() != nullptr, entry.kind == "MonsterFlip");
    }
}

// A mantle switching a group off switches off both its walkers' and its flyers' transporter.
TEST_F(TriggerWorld, SwitchedOffTransportersMoveNobody) {
    BattleLayout layout;
    // The entry box is 2 high and centred 1 above floor 1, so it reaches from the floor line to 2
    // above it and covers a monster standing at x 3.
    BattleLayout::Transporter walk{"Down",
                                   "Teleport",
                                   "B1Down",
                                   glm::vec2(3.0f, FloorY(1) + 1.0f),
                                   glm::vec2(0.6f, 2.0f),
                                   glm::vec2(3.0f, FloorY(2)),
                                   1,
                                   2};
    layout.transporters.push_back(walk);
    const MapTriggerBuilder::Built built = MapTriggerBuilder::Build(layout, nullptr);
    // Switched off before the monster exists, so there is no frame in which it could touch a
    // working transporter.
    built.switches.at("B1Down")->SetActive(false);
    Rig seeker = MakeMonster(glm::vec2(3.0f, FloorY(1)));
    harness.StepFrames(30);
    EXPECT_TRUE(seeker.monster->requests.empty());
    // The monster has been standing in the box all along, so the transporter must notice one that
    // is already inside when it comes on. Over three frames it may ask only once.
    built.switches.at("B1Down")->SetActive(true);
    harness.StepFrames(3);
    ASSERT_EQ(seeker.monster->requests.size(), 1u);
    EXPECT_EQ(seeker.monster->requests[0].state, Fsm::State::Transport);
}

}  // namespace
}  // namespace triggertest
