// Trigger enter and exit: teleports, pooled re-activation, several colliders on one object,
// deactivation, destruction, order, time scale 0 and callbacks that change the world.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TriggerListener.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

std::vector<std::string> Names(const std::vector<Collider*>& found) {
    std::vector<std::string> names;
    for (const Collider* collider : found)
        names.push_back(collider->Owner()->Name());
    return names;
}

std::string Label(const Collider& collider) {
    std::string label = collider.Owner()->Name();
    if (dynamic_cast<const CircleCollider*>(&collider)) label += "/circle";
    return label;
}

// Writes "<own object> enter <other>" and "... exit ..." lines.
struct Ear : Component, TriggerListener {
    explicit Ear(Journal* j) : journal(j) {}
    void OnTriggerEnter(Collider& other) override {
        journal->push_back(Owner()->Name() + " enter " + Label(other));
    }
    void OnTriggerExit(Collider& other) override {
        journal->push_back(Owner()->Name() + " exit " + Label(other));
    }
    Journal* journal;
};

class Triggers : public ::testing::Test {
protected:
    Object* Zone(const std::string& name, glm::vec2 center, glm::vec2 size = {2, 2}) {
        Object* zone = Object::Create(name);
        zone->Tf().SetPosition(glm::vec3(center, 0));
        zone->AddComponent<BoxCollider>(size, glm::vec2(0), true);
        zone->AddComponent<Ear>(&journal);
        return zone;
    }
    Object* Unit(const std::string& name, glm::vec2 at) {
        Object* unit = Object::Create(name);
        unit->Tf().SetPosition(glm::vec3(at, 0));
        unit->AddComponent<BoxCollider>(glm::vec2(0.5f, 0.5f));
        unit->AddComponent<Ear>(&journal);
        return unit;
    }
    // The lines written by the next frame.
    Journal Step(int frames = 1) {
        journal.clear();
        h.StepFrames(frames);
        return journal;
    }
    static void Place(Object* object, glm::vec2 at) { object->Tf().SetPosition(glm::vec3(at, 0)); }

    testing::Harness h;
    Journal journal;
};

TEST_F(Triggers, EnterOnceAfterATeleportAndExitOnceWhenLeaving) {
    Object* zone = Zone("Zone", {0, 0});
    Object* unit = Unit("Unit", {10, 0});
    EXPECT_EQ(Step(), Journal{});
    Place(unit, {0.5f, 0});
    EXPECT_EQ(Step(), (Journal{"Zone enter Unit", "Unit enter Zone"}));
    Place(unit, {-0.5f, 0.2f});
    EXPECT_EQ(Step(10), Journal{}) << "staying inside sends nothing more";
    Place(unit, {10, 0});
    EXPECT_EQ(Step(), (Journal{"Zone exit Unit", "Unit exit Zone"}));
    EXPECT_EQ(Step(5), Journal{});
    EXPECT_EQ(PhysicsWorld::Get().TriggerPairCount(), 0u);
    (void)zone;
}

// Overlaps between objects that have no listener are heard by nobody and not kept; an object
// that gains a listener while it overlaps such a one is in that overlap already: no enter, and
// an exit when it ends, as if the overlap had been kept all along.
TEST_F(Triggers, AListenerAddedInsideAQuietOverlapHearsOnlyItsEnd) {
    auto quiet = [](const std::string& name, glm::vec2 at, bool trigger) {
        Object* object = Object::Create(name);
        Place(object, at);
        object->AddComponent<BoxCollider>(glm::vec2(1, 1), glm::vec2(0), trigger);
        return object;
    };
    Object* first = quiet("First", {0, 0}, true);
    Object* second = quiet("Second", {0.3f, 0}, true);
    Object* solid = quiet("Solid", {-0.3f, 0}, false);
    Object* far = quiet("Far", {10, 0}, true);
    EXPECT_EQ(Step(), Journal{});
    EXPECT_EQ(PhysicsWorld::Get().TriggerPairCount(), 0u) << "no listener on either side of any overlap";

    second->AddComponent<Ear>(&journal);
    EXPECT_EQ(Step(3), Journal{}) << "the overlaps began before the listener came";
    EXPECT_EQ(PhysicsWorld::Get().TriggerPairCount(), 2u) << "Second with First and with Solid";
    Place(far, {0.3f, 0.2f});
    EXPECT_EQ(Step(), Journal{"Second enter Far"});
    Place(second, {20, 0});
    EXPECT_EQ(Step(), (Journal{"Second exit First", "Second exit Solid", "Second exit Far"}));
    EXPECT_EQ(PhysicsWorld::Get().TriggerPairCount(), 0u);

    // Both sides gaining listeners at once: the overlap is put back once.
    Place(second, {0.3f, 0});
    EXPECT_EQ(Step(), (Journal{"Second enter First", "Second enter Solid", "Second enter Far"}));
    Object* third = quiet("Third", {-5, 0}, true);
    Object* fourth = quiet("Fourth", {-5.2f, 0}, true);
    Step();
    third->AddComponent<Ear>(&journal);
    fourth->AddComponent<Ear>(&journal);
    EXPECT_EQ(Step(), Journal{});
    Place(fourth, {-20, 0});
    EXPECT_EQ(Step(), (Journal{"Third exit Fourth", "Fourth exit Third"}));
    (void)first;
    (void)solid;
}

// Whether an object listens follows its components as they are destroyed and added, from step to
// step: a lost listener leaves its overlaps unheard and unkept, a new one hears them end.
TEST_F(Triggers, AnObjectListensExactlyWhileItHasAListener) {
    Object* first = Object::Create("First");
    first->AddComponent<BoxCollider>(glm::vec2(1, 1), glm::vec2(0), true);
    Object* second = Object::Create("Second");
    Place(second, {0.3f, 0});
    second->AddComponent<BoxCollider>(glm::vec2(1, 1), glm::vec2(0), true);
    Ear* ear = first->AddComponent<Ear>(&journal);
    EXPECT_EQ(Step(), Journal{"First enter Second"});
    EXPECT_EQ(PhysicsWorld::Get().TriggerPairCount(), 1u);

    Component::Destroy(ear);
    EXPECT_EQ(Step(2), Journal{}) << "a destroyed listener hears nothing";
    EXPECT_EQ(PhysicsWorld::Get().TriggerPairCount(), 0u) << "no listener is left on either side";

    first->AddComponent<Ear>(&journal);
    EXPECT_EQ(Step(), Journal{}) << "the overlap began before this listener came";
    EXPECT_EQ(PhysicsWorld::Get().TriggerPairCount(), 1u);
    Place(second, {10, 0});
    EXPECT_EQ(Step(), Journal{"First exit Second"});
}

// The listeners of an object are kept on its collider between callbacks (up to two): a third
// listener, or one added or destroyed in between, must still be heard or left out in order.
TEST_F(Triggers, EveryListenerOfAnObjectHearsInComponentOrder) {
    Object* zone = Zone("Zone", {0, 0});
    Journal second;
    Journal third;
    zone->AddComponent<Ear>(&second);
    Ear* last = zone->AddComponent<Ear>(&third);
    Object* unit = Unit("Unit", {10, 0});
    Step();
    Place(unit, {0, 0});
    EXPECT_EQ(Step(), (Journal{"Zone enter Unit", "Unit enter Zone"}));
    EXPECT_EQ(second, Journal{"Zone enter Unit"});
    EXPECT_EQ(third, Journal{"Zone enter Unit"});

    Component::Destroy(last);
    Place(unit, {10, 0});
    EXPECT_EQ(Step(), (Journal{"Zone exit Unit", "Unit exit Zone"}));
    EXPECT_EQ(second, (Journal{"Zone enter Unit", "Zone exit Unit"}));
    EXPECT_EQ(third, Journal{"Zone enter Unit"}) << "a destroyed listener hears nothing";

    Journal added;
    zone->AddComponent<Ear>(&added);
    Place(unit, {0, 0});
    Step();
    EXPECT_EQ(added, Journal{"Zone enter Unit"});
}

TEST_F(Triggers, ATeleportFromOneZoneToAnotherExitsBeforeItEnters) {
    Zone("Left", {-5, 0});
    Zone("Right", {5, 0});
    Object* unit = Unit("Unit", {-5, 0});
    EXPECT_EQ(Step(), (Journal{"Left enter Unit", "Unit enter Left"}));
    Place(unit, {5, 0});
    EXPECT_EQ(Step(), (Journal{"Left exit Unit", "Unit exit Left", "Right enter Unit", "Unit enter Right"}));
}

TEST_F(Triggers, PairsAreReportedInRegistrationOrder) {
    Object* unit = Unit("Unit", {10, 0});
    Zone("Z1", {0.5f, 0});
    Zone("Z2", {0, 0});  // further left: met first along x, reported second
    Step();
    Place(unit, {0.2f, 0});
    // The unit was registered first, so for each pair it hears first.
    EXPECT_EQ(Step(), (Journal{"Unit enter Z1", "Z1 enter Unit", "Unit enter Z2", "Z2 enter Unit"}));
}

TEST_F(Triggers, APooledObjectActivatedInsideAZoneEntersAgain) {
    Zone("Zone", {0, 0});
    Object* unit = Unit("Unit", {0, 0});
    EXPECT_EQ(Step(), (Journal{"Zone enter Unit", "Unit enter Zone"}));

    // Back to the pool: the zone hears the exit, the inactive unit hears nothing.
    unit->SetActive(false);
    EXPECT_EQ(Step(), (Journal{"Zone exit Unit"}));
    EXPECT_EQ(Step(3), Journal{});
    // Out of the pool inside the zone.
    unit->SetActive(true);
    EXPECT_EQ(Step(), (Journal{"Zone enter Unit", "Unit enter Zone"}));

    // Recycled and taken again between two steps: the old stay ends and a new one begins.
    unit->SetActive(false);
    unit->SetActive(true);
    EXPECT_EQ(Step(), (Journal{"Zone exit Unit", "Unit exit Zone", "Zone enter Unit", "Unit enter Zone"}));

    // Moved while in the pool to another place, then taken out there.
    unit->SetActive(false);
    Place(unit, {10, 0});
    unit->SetActive(true);
    EXPECT_EQ(Step(), (Journal{"Zone exit Unit", "Unit exit Zone"}));
}

TEST_F(Triggers, EachColliderOfAnObjectEntersOnItsOwn) {
    Zone("Zone", {0, 0});
    Object* unit = Unit("Unit", {10, 0});
    unit->AddComponent<CircleCollider>(0.3f, glm::vec2(0.5f, 0));
    Step();
    Place(unit, {0, 0});
    EXPECT_EQ(Step(),
              (Journal{"Zone enter Unit", "Unit enter Zone", "Zone enter Unit/circle", "Unit enter Zone"}));
    // Only the circle leaves.
    Place(unit, {1.1f, 0});
    EXPECT_EQ(Step(), (Journal{"Zone exit Unit/circle", "Unit exit Zone"}));
    Place(unit, {10, 0});
    EXPECT_EQ(Step(), (Journal{"Zone exit Unit", "Unit exit Zone"}));
}

TEST_F(Triggers, ADeactivatedZoneIsLeftAndEnteredAgainWhenBack) {
    Object* zone = Zone("Zone", {0, 0});
    Unit("Unit", {0, 0});
    Step();
    zone->SetActive(false);
    EXPECT_EQ(Step(), (Journal{"Unit exit Zone"}));
    zone->SetActive(true);
    EXPECT_EQ(Step(), (Journal{"Zone enter Unit", "Unit enter Zone"}));
}

TEST_F(Triggers, DisabledCollidersAndListenersTakeNoPart) {
    Object* zone = Zone("Zone", {0, 0});
    Object* unit = Unit("Unit", {0, 0});
    auto* box = unit->GetComponent<BoxCollider>();
    box->SetEnabled(false);
    EXPECT_EQ(Step(), Journal{});
    box->SetEnabled(true);
    EXPECT_EQ(Step(), (Journal{"Zone enter Unit", "Unit enter Zone"}));
    // A disabled listener hears nothing; the collider still takes part.
    zone->GetComponent<Ear>()->SetEnabled(false);
    Place(unit, {10, 0});
    EXPECT_EQ(Step(), (Journal{"Unit exit Zone"}));
}

TEST_F(Triggers, OnlyPairsWithATriggerAndOfTwoObjectsCount) {
    Object* a = Unit("A", {0, 0});
    Unit("B", {0.1f, 0});                                               // two solids overlapping
    a->AddComponent<BoxCollider>(glm::vec2(3, 3), glm::vec2(0), true);  // a trigger over its own solid
    // A's trigger meets B's solid (registered before the trigger, so B hears first) and not A's own.
    EXPECT_EQ(Step(), (Journal{"B enter A", "A enter B"}));
    Object* c = Zone("C", {10, 0});
    Zone("D", {10.5f, 0});
    EXPECT_EQ(Step(), (Journal{"C enter D", "D enter C"})) << "triggers meet triggers";
    (void)c;
}

// A crowd of every size, with colliders far off and ones spanning the whole field, against the
// rule itself: each pair of taking-part colliders of two objects, one of them a trigger, whose
// shapes overlap; round by round some of it moves, is resized, flips its trigger flag or is switched
// off and on while the rest stays put.
TEST_F(Triggers, ACrowdEntersAndExitsExactlyThePairsThatOverlapInKeyOrder) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    auto at = [&] { return glm::vec2(unit(random) * 40.0f - 20.0f, unit(random) * 40.0f - 20.0f); };
    std::vector<Collider*> colliders;  // in registration order
    std::vector<Object*> objects;
    auto add = [&](Object* object, bool circle, float size, bool trigger, glm::vec2 offset = glm::vec2(0)) {
        if (circle) {
            colliders.push_back(object->AddComponent<CircleCollider>(size * 0.5f, offset, trigger));
        } else {
            colliders.push_back(object->AddComponent<BoxCollider>(glm::vec2(size, size * (0.3f + unit(random))),
                                                                  offset, trigger));
        }
    };
    for (int i = 0; i < 160; ++i) {
        Object* object = Object::Create("O" + std::to_string(i));
        object->Tf().SetPosition(glm::vec3(at(), 0));
        object->AddComponent<Ear>(&journal);
        add(object, i % 3 == 0, 0.2f + unit(random) * 3.0f, i % 2 == 0);
        if (i % 7 == 0) add(object, i % 2 == 0, 1.0f + unit(random), i % 4 != 0, glm::vec2(0.7f, 0));
        objects.push_back(object);
    }
    Object* field = Object::Create("Field");  // covers nearly everything
    field->AddComponent<Ear>(&journal);
    colliders.push_back(field->AddComponent<BoxCollider>(glm::vec2(36, 36), glm::vec2(0), true));
    Object* beam = Object::Create("Beam");  // thin and long
    beam->AddComponent<Ear>(&journal);
    colliders.push_back(beam->AddComponent<BoxCollider>(glm::vec2(50, 0.3f), glm::vec2(0), true));
    objects.push_back(beam);
    for (const char* name : {"FarA", "FarB"}) {  // far from the rest, over each other
        Object* far = Object::Create(name);
        far->Tf().SetPosition(glm::vec3(1e5f, -1e5f, 0));
        far->AddComponent<Ear>(&journal);
        add(far, false, 1.0f, name[3] == 'A');
    }
    Object* dot = Object::Create("Dot");  // no area: overlaps nothing
    dot->AddComponent<Ear>(&journal);
    colliders.push_back(dot->AddComponent<BoxCollider>(glm::vec2(0), glm::vec2(0), true));

    auto overlapping = [&] {
        std::vector<std::pair<size_t, size_t>> pairs;
        for (size_t a = 0; a < colliders.size(); ++a) {
            for (size_t b = a + 1; b < colliders.size(); ++b) {
                const Collider& ca = *colliders[a];
                const Collider& cb = *colliders[b];
                if (!ca.Participates() || !cb.Participates()) continue;
                if (ca.Owner() == cb.Owner() || (!ca.IsTrigger() && !cb.IsTrigger())) continue;
                if (detail::Overlap(ca.WorldShape(), cb.WorldShape())) pairs.emplace_back(a, b);
            }
        }
        return pairs;
    };
    auto lines = [&](const std::vector<std::pair<size_t, size_t>>& pairs, const char* what) {
        Journal out;
        for (auto [a, b] : pairs) {  // a switched-off side hears nothing
            if (colliders[a]->Participates())
                out.push_back(colliders[a]->Owner()->Name() + what + Label(*colliders[b]));
            if (colliders[b]->Participates())
                out.push_back(colliders[b]->Owner()->Name() + what + Label(*colliders[a]));
        }
        return out;
    };
    // What changes after each round: every kind of change a collider can go through, a few of the
    // crowd at a time (so that most of it stays as it was) or half of it at once.
    auto resize = [&](size_t from, size_t every, float factor) {
        for (size_t i = from; i < colliders.size(); i += every) {
            if (auto* box = dynamic_cast<BoxCollider*>(colliders[i])) box->SetSize(box->Size() * factor);
            if (auto* circle = dynamic_cast<CircleCollider*>(colliders[i]))
                circle->SetRadius(circle->Radius() * factor);
        }
    };
    auto enable = [&](size_t from, size_t every, bool enabled) {
        for (size_t i = from; i < colliders.size(); i += every)
            colliders[i]->SetEnabled(enabled);
    };
    auto moveHalf = [&] {
        for (size_t i = 0; i < objects.size(); i += 2)
            Place(objects[i], at());
    };
    const std::vector<std::function<void()>> changes = {
        moveHalf,
        moveHalf,
        [&] { resize(1, 13, 1.7f); },
        [&] {
            for (size_t i = 2; i < colliders.size(); i += 17)
                colliders[i]->SetTrigger(!colliders[i]->IsTrigger());
        },
        [&] { enable(0, 19, false); },
        [&] {
            enable(0, 19, true);
            for (size_t i = 1; i < objects.size(); i += 23)
                objects[i]->SetActive(false);
        },
        [&] {
            for (size_t i = 1; i < objects.size(); i += 23)
                objects[i]->SetActive(true);
            resize(3, 29, 0.5f);
        },
        [] {},
    };
    std::vector<std::pair<size_t, size_t>> before;
    for (size_t round = 0; round <= changes.size(); ++round) {
        const std::vector<std::pair<size_t, size_t>> now = overlapping();
        std::vector<std::pair<size_t, size_t>> ended;
        std::vector<std::pair<size_t, size_t>> started;
        std::set_difference(before.begin(), before.end(), now.begin(), now.end(), std::back_inserter(ended));
        std::set_difference(now.begin(), now.end(), before.begin(), before.end(), std::back_inserter(started));
        Journal expected = lines(ended, " exit ");
        const Journal enters = lines(started, " enter ");
        expected.insert(expected.end(), enters.begin(), enters.end());
        ASSERT_GT(now.size(), 20u);
        EXPECT_EQ(Step(), expected) << "round " << round;
        EXPECT_EQ(PhysicsWorld::Get().TriggerPairCount(), now.size());
        before = now;
        if (round < changes.size()) changes[round]();
    }
}

TEST_F(Triggers, ADestroyedColliderGivesItsExitBeforeItIsFreed) {
    Zone("Zone", {0, 0});
    Object* early = Unit("Early", {0, 0});
    Step();
    // Destroyed before the physics step of the frame: the exit comes in that step.
    Object::Destroy(early);
    EXPECT_EQ(Step(), (Journal{"Zone exit Early"}));

    // Destroyed after the physics step: the exit comes at the end of that frame.
    struct LateDestroyer : Component {
        Object* target = nullptr;
        void OnLateUpdate() override {
            if (target) Object::Destroy(target);
            target = nullptr;
        }
    };
    // The exit comes before the destroyed object's own teardown hooks, so the zone still finds it whole.
    struct Limb : Component {
        bool down = false;
        void OnDisable() override { down = true; }
    };
    struct Inspector : Component, TriggerListener {
        Journal* journal = nullptr;
        void OnTriggerExit(Collider& other) override {
            Limb* limb = other.Owner()->GetComponent<Limb>();
            journal->push_back(limb && !limb->down ? "whole" : "torn down");
        }
    };
    Object* late = Unit("Late", {0, 0});
    late->AddComponent<Limb>();
    Object* sensor = Object::Create("Sensor");
    sensor->AddComponent<BoxCollider>(glm::vec2(2, 2), glm::vec2(0), true);
    sensor->AddComponent<Inspector>()->journal = &journal;
    Step();
    Object::Create("Destroyer")->AddComponent<LateDestroyer>()->target = late;
    EXPECT_EQ(Step(), (Journal{"Zone exit Late", "whole"}));
    EXPECT_EQ(PhysicsWorld::Get().TriggerPairCount(), 1u) << "only the zone and the sensor still overlap";
    EXPECT_EQ(Step(3), Journal{});
}

TEST_F(Triggers, CallbacksMayDestroyAndMoveWhatTheyTouch) {
    struct Trap : Component, TriggerListener {
        void OnTriggerEnter(Collider& other) override { Object::Destroy(other.Owner()); }
    };
    Object* zone = Zone("Zone", {0, 0});
    zone->AddComponent<Trap>();
    Object* unit = Unit("Unit", {10, 0});
    Step();
    Place(unit, {0, 0});
    // The zone's own listener hears first, then the trap destroys the unit, so the unit's side
    // hears nothing; the zone hears the exit at the end of the frame.
    EXPECT_EQ(Step(), (Journal{"Zone enter Unit", "Zone exit Unit"}));
    EXPECT_EQ(Physics::OverlapPointAll({0, 0}).size(), 1u);
}

TEST_F(Triggers, NothingChangesAtTimeScaleZero) {
    Zone("Zone", {0, 0});
    Object* unit = Unit("Unit", {10, 0});
    Step();
    Time::SetScale(0.0f);
    Place(unit, {0, 0});
    EXPECT_EQ(Step(5), Journal{});
    Time::SetScale(1.0f);
    EXPECT_EQ(Step(), (Journal{"Zone enter Unit", "Unit enter Zone"}));
}

TEST_F(Triggers, AThrowingListenerIsReportedAndTheOthersStillHear) {
    struct Thrower : Component, TriggerListener {
        void OnTriggerEnter(Collider&) override { throw std::runtime_error("listener failed"); }
    };
    Object* zone = Object::Create("Zone");
    zone->AddComponent<BoxCollider>(glm::vec2(2, 2), glm::vec2(0), true);
    zone->AddComponent<Thrower>();
    zone->AddComponent<Ear>(&journal);
    Unit("Unit", {0, 0});
    h.ExpectExceptions();
    EXPECT_EQ(Step(), (Journal{"Zone enter Unit", "Unit enter Zone"}));
    ASSERT_EQ(h.Exceptions().size(), 1u);
    EXPECT_NE(h.Exceptions()[0].find("OnTriggerEnter"), std::string::npos);
}

TEST(TriggersAcrossScenes, AZoneKeptAcrossLoadsHearsTheExitOfUnloadedObjects) {
    Journal journal;
    testing::HarnessOptions options;
    options.scenes = [&](SceneManager& scenes) {
        scenes.Register(0, "First", [&](Scene&) {
            Object* unit = Object::Create("Unit");
            unit->AddComponent<BoxCollider>(glm::vec2(0.5f, 0.5f));
        });
        scenes.Register(1, "Second", [](Scene&) {});
    };
    testing::Harness h(options);
    Object* zone = Object::Create("Zone");
    zone->AddComponent<BoxCollider>(glm::vec2(2, 2), glm::vec2(0), true);
    zone->AddComponent<Ear>(&journal);
    Object::KeepAcrossLoads(zone);
    h.StepFrames(1);
    EXPECT_EQ(journal, (Journal{"Zone enter Unit"}));
    journal.clear();
    SceneManager::Get().Load(1);
    h.StepFrames(1);
    EXPECT_EQ(journal, (Journal{"Zone exit Unit"}));
}

// Teardown ends exactly the overlaps still open, however each of them began and ended before.
TEST(TriggersAcrossScenes, AnUnloadEndsOnlyTheOverlapsStillOpen) {
    Journal journal;
    Object* leaves = nullptr;
    Object* recycled = nullptr;
    Object* moves = nullptr;
    testing::HarnessOptions options;
    options.scenes = [&](SceneManager& scenes) {
        scenes.Register(0, "First", [&](Scene&) {
            auto unit = [&](const std::string& name) {
                Object* object = Object::Create(name);
                object->AddComponent<BoxCollider>(glm::vec2(0.5f, 0.5f));
                object->AddComponent<Ear>(&journal);
                return object;
            };
            unit("Stays");
            leaves = unit("Leaves");
            recycled = unit("Recycled");
            moves = unit("Moves");
        });
        scenes.Register(1, "Second", [](Scene&) {});
    };
    testing::Harness h(options);
    for (auto [name, x] : {std::pair{"Zone", 0.0f}, std::pair{"Far", 20.0f}}) {
        Object* zone = Object::Create(name);
        zone->Tf().SetPosition(glm::vec3(x, 0, 0));
        zone->AddComponent<BoxCollider>(glm::vec2(2, 2), glm::vec2(0), true);
        zone->AddComponent<Ear>(&journal);
        Object::KeepAcrossLoads(zone);
    }
    h.StepFrames(1);
    ASSERT_EQ(PhysicsWorld::Get().TriggerPairCount(), 4u);
    leaves->Tf().SetPosition(glm::vec3(10, 0, 0));
    recycled->SetActive(false);
    recycled->SetActive(true);
    moves->Tf().SetPosition(glm::vec3(20, 0, 0));
    h.StepFrames(1);
    ASSERT_EQ(PhysicsWorld::Get().TriggerPairCount(), 3u);
    journal.clear();
    SceneManager::Get().Load(1);
    h.StepFrames(1);
    EXPECT_EQ(journal, (Journal{"Zone exit Stays", "Zone exit Recycled", "Far exit Moves"}));
    EXPECT_EQ(PhysicsWorld::Get().TriggerPairCount(), 0u);
}

TEST(PhysicsWorldLife, ARebuiltWorldPicksUpWhatTakesPart) {
    testing::Harness h;
    Object* a = Object::Create("A");
    a->AddComponent<BoxCollider>(glm::vec2(1, 1));
    ASSERT_NE(PhysicsWorld::TryGet(), nullptr);
    Object* host = nullptr;
    for (Object* root : SceneManager::Get().Persistent().Roots()) {
        if (root->Name() == "PhysicsWorld") host = root;
    }
    ASSERT_NE(host, nullptr) << "the world lives on an object kept across loads";
    Object::Destroy(host);
    h.StepFrames(1);
    EXPECT_EQ(PhysicsWorld::TryGet(), nullptr);
    Object::Create("B")->AddComponent<BoxCollider>(glm::vec2(1, 1));
    EXPECT_EQ(Names(Physics::OverlapPointAll({0, 0})), (std::vector<std::string>{"A", "B"}));
}

}  // namespace
}  // namespace engine
