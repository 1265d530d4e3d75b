// Physics queries: point, box, circle, collider and ray queries with masks and triggers, their
// order, and how colliders are placed by their transforms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

// Checks the physics queries against a small scene whose answers can be worked out by hand. The
// fixture builds three shapes, each test runs queries on them, and the found colliders or ray hits
// are reduced to their owners' names in the order returned, so a single vector comparison checks
// both membership and order. Tests without the fixture start their own harness, because they need
// an empty scene, a repeated scene or a parented one. Creation order matters throughout: overlap
// results come back in the order colliders were registered, while ray hits come back by distance.
std::vector<std::string> Names(const std::vector<Collider*>& found) {
    std::vector<std::string> names;
    for (const Collider* collider : found)
        names.push_back(collider->Owner()->Name());
    return names;
}

// Keeps the hits in the order received, so a comparison also checks the sorting by distance.
std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names;
    for (const RaycastHit& hit : hits)
        names.push_back(hit.collider->Owner()->Name());
    return names;
}

// The box is centred on the object, since the collider's offset is zero. Calls to this helper and
// to Circle fix the registration order that the expected lists rely on.
Object* Box(const std::string& name, glm::vec2 center, glm::vec2 size, int layer, bool trigger = false) {
    Object* object = Object::Create(name);
    object->SetLayer(layer);
    object->Tf().SetPosition(glm::vec3(center, 0.0f));
    object->AddComponent<BoxCollider>(size, glm::vec2(0.0f), trigger);
    return object;
}

Object* Circle(const std::string& name, glm::vec2 center, float radius, int layer, bool trigger = false) {
    Object* object = Object::Create(name);
    object->SetLayer(layer);
    object->Tf().SetPosition(glm::vec3(center, 0.0f));
    object->AddComponent<CircleCollider>(radius, glm::vec2(0.0f), trigger);
    return object;
}

// A: solid box on layer 1 around the origin; B: solid circle on layer 2 to its right; C: a
// larger trigger box on layer 3 around the origin. Registered in that order.
class PhysicsQueries : public ::testing::Test {
protected:
    // Swapping these lines would change the expected order in the overlap tests. A spans -1 to 1
    // on both axes, B spans x 2 to 4, and C spans -2 to 2, so C meets B only at x = 2.
    void SetUp() override {
        a = Box("A", {0, 0}, {2, 2}, 1);
        b = Circle("B", {3, 0}, 1, 2);
        c = Box("C", {0, 0}, {4, 4}, 3, true);
    }
    // A member, so it exists before SetUp creates objects and each test gets a fresh one.
    testing::Harness h;
    Object* a = nullptr;
    Object* b = nullptr;
    Object* c = nullptr;
};

TEST(PhysicsQueriesWithoutWorld, FindNothingAndCreateNoWorld) {
    testing::Harness h;
    EXPECT_TRUE(Physics::OverlapPointAll({0, 0}).empty());
    EXPECT_EQ(Physics::OverlapBox({0, 0}, {5, 5}), nullptr);
    EXPECT_FALSE(Physics::Raycast({0, 0}, {1, 0}, 10).has_value());
    // Has to come after the queries: it shows that asking them did not create a world as a side
    // effect.
    EXPECT_EQ(PhysicsWorld::TryGet(), nullptr);
}

TEST_F(PhysicsQueries, PointQueriesFilterByMaskAndTriggers) {
    struct Case {
        const char* name;
        glm::vec2 point;
        LayerMask mask;
        bool triggers;
        std::vector<std::string> expected;
    };
    // The edge cases are exact: (1, 1) is A's corner, and (3, 1) is exactly one radius above B's
    // centre. The point (3.8, 0.8) lies within B's bounds, but its distance from the centre is
    // about 1.13, more than the radius of 1.
    const std::vector<Case> cases = {
        {"inside a box and the trigger around it", {0, 0}, LayerMask::All(), true, {"A", "C"}},
        {"triggers left out", {0, 0}, LayerMask::All(), false, {"A"}},
        {"a corner counts as inside", {1, 1}, LayerMask::All(), true, {"A", "C"}},
        {"the top of a circle counts as inside", {3, 1}, LayerMask::All(), true, {"B"}},
        {"inside a circle's bounds but outside the circle", {3.8f, 0.8f}, LayerMask::All(), true, {}},
        {"only the trigger's layer", {0, 0}, LayerMask::Of(3), true, {"C"}},
        {"a layer with nothing there", {0, 0}, LayerMask::Of(2), true, {}},
        {"two layers", {0.5f, 0}, LayerMask::Of(1) | LayerMask::Of(3), true, {"A", "C"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(Names(Physics::OverlapPointAll(test.point, test.mask, test.triggers)), test.expected);
        // The single-result form must agree with the first entry of the list form, and gives null
        // when the list is empty; the empty name stands for that null.
        Collider* first = Physics::OverlapPoint(test.point, test.mask, test.triggers);
        EXPECT_EQ(first ? first->Owner()->Name() : std::string(),
                  test.expected.empty() ? "" : test.expected[0]);
    }
}

TEST_F(PhysicsQueries, OrderIsRegistrationOrderWhateverMovesOrChanges) {
    Box("D", {0, 0}, {1, 1}, 4);
    EXPECT_EQ(Names(Physics::OverlapPointAll({0, 0})), (std::vector<std::string>{"A", "C", "D"}));
    // Moving, changing layers and switching off and on again keep each collider's place.
    a->Tf().SetPosition({0.2f, 0, 0});
    // The query below uses the default mask, so the new layer does not hide A. After the move A
    // spans x -0.8 to 1.2 and still holds the origin.
    a->SetLayer(7);
    a->SetActive(false);
    a->SetActive(true);
    c->GetComponent<BoxCollider>()->SetEnabled(false);
    c->GetComponent<BoxCollider>()->SetEnabled(true);
    h.StepFrames(3);
    EXPECT_EQ(Names(Physics::OverlapPointAll({0, 0})), (std::vector<std::string>{"A", "C", "D"}));
    // A collider enabled for the first time later comes later, even when its object is older.
    Object* e = Object::Create("E");
    // Must precede adding the collider: on an active object it would take its place at once, ahead
    // of F.
    e->SetActive(false);
    e->AddComponent<BoxCollider>(glm::vec2(1, 1));
    Box("F", {0, 0}, {1, 1}, 0);
    e->SetActive(true);
    EXPECT_EQ(Names(Physics::OverlapPointAll({0, 0})), (std::vector<std::string>{"A", "C", "D", "F", "E"}));
}

TEST(PhysicsQueryOrder, IsTheSameOnEveryRunOfTheSameScene) {
    // Each call builds and tears down its own harness, so the second run starts from nothing.
    // Returning names rather than colliders lets the result outlive the scene.
    auto run = [] {
        testing::Harness h;
        for (int i = 0; i < 12; ++i) {
            // Shifts the boxes by 0 to 0.4 in a scattered order, for example i = 1 gives 0.2 and i
            // = 2 gives 0.4. Each box still covers (0.5, 0.5), so all twelve are expected.
            const float x = static_cast<float>((i * 7) % 5) * 0.1f;
            Box("Box" + std::to_string(i), {x, 0}, {2, 2}, i % 3, i % 4 == 0);
        }
        h.StepFrames(2);
        return Names(Physics::OverlapPointAll({0.5f, 0.5f}));
    };
    const std::vector<std::string> first = run();
    ASSERT_EQ(first.size(), 12u);
    EXPECT_EQ(first.front(), "Box0");
    EXPECT_EQ(run(), first);
}

TEST_F(PhysicsQueries, OnlyCollidersTakingPartAreFound) {
    b->SetActive(false);
    a->GetComponent<BoxCollider>()->SetEnabled(false);
    Object::Destroy(c);  // gone for queries at once, freed at the end of the frame
    // Queried before any frame is stepped, so the three ways of leaving must each take effect
    // immediately.
    EXPECT_TRUE(Physics::OverlapPointAll({0, 0}).empty());
    EXPECT_TRUE(Physics::OverlapPointAll({3, 0}).empty());
    h.StepFrames(1);
    b->SetActive(true);
    EXPECT_EQ(Names(Physics::OverlapCircleAll({3, 0}, 0.5f)), (std::vector<std::string>{"B"}));
}

// Unlike point queries, where an edge counts as inside, area queries reject shapes that merely
// touch.
TEST_F(PhysicsQueries, AreaQueriesNeedSharedArea) {
    struct Case {
        const char* name;
        std::vector<Collider*> found;
        std::vector<std::string> expected;
    };
    // The queries run while this table is built, and the loop only compares. A box of width 1 at x
    // 1.5 starts exactly at A's edge, while at 1.45 it overlaps by 0.05. Near the corner (1, 1), a
    // circle at 1.8 is about 1.13 away and misses with radius 1; at 1.6 it is about 0.85 away and
    // hits.
    const std::vector<Case> cases = {
        {"a box touching A's side only", Physics::OverlapBoxAll({1.5f, 0}, {1, 1}, LayerMask::Of(1)), {}},
        {"a box reaching into A", Physics::OverlapBoxAll({1.45f, 0}, {1, 1}, LayerMask::Of(1)), {"A"}},
        {"a box over everything", Physics::OverlapBoxAll({1, 0}, {10, 1}), {"A", "B", "C"}},
        {"the same without triggers",
         Physics::OverlapBoxAll({1, 0}, {10, 1}, LayerMask::All(), false),
         {"A", "B"}},
        {"a circle touching the circle only", Physics::OverlapCircleAll({5, 0}, 1), {}},
        {"a circle reaching into the circle", Physics::OverlapCircleAll({4.9f, 0}, 1), {"B"}},
        {"a circle near a box corner, outside it",
         Physics::OverlapCircleAll({1.8f, 1.8f}, 1, LayerMask::Of(1)),
         {}},
        {"a circle over a box corner", Physics::OverlapCircleAll({1.6f, 1.6f}, 1, LayerMask::Of(1)), {"A"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(Names(test.found), test.expected);
    }
    // No mask is given, so C overlaps this box too; A is returned because it was registered first.
    EXPECT_EQ(Physics::OverlapBox({1.45f, 0}, {1, 1})->Owner(), a);
}

TEST_F(PhysicsQueries, ColliderQueryLeavesItselfOutAndMayBeDisabled) {
    auto* area = Object::Create("Area")->AddComponent<BoxCollider>(glm::vec2(3, 1));
    // Moved after the collider was added and queried without a step, so the query must use the
    // current transform. The area then spans x 0.5 to 3.5 and reaches all three shapes.
    area->Tf().SetPosition({2, 0, 0});
    EXPECT_EQ(Names(Physics::OverlapColliderAll(*area)), (std::vector<std::string>{"A", "B", "C"}));
    area->SetEnabled(false);  // a burst area is often kept switched off
    EXPECT_EQ(Names(Physics::OverlapColliderAll(*area, LayerMask::All(), false)),
              (std::vector<std::string>{"A", "B"}));
}

TEST_F(PhysicsQueries, RayCastsReportHitsByDistance) {
    // From x = -5 the ray enters C at -2, A at -1 and B at 2, giving distances 3, 4 and 7. That
    // differs from registration order, so the sorting is really tested.
    const std::vector<RaycastHit> all = Physics::RaycastAll({-5, 0}, {1, 0}, 10);
    EXPECT_EQ(Names(all), (std::vector<std::string>{"C", "A", "B"}));
    ASSERT_EQ(all.size(), 3u);
    EXPECT_FLOAT_EQ(all[1].distance, 4.0f);
    EXPECT_EQ(all[1].point, glm::vec2(-1, 0));
    EXPECT_EQ(all[1].normal, glm::vec2(-1, 0));
    EXPECT_FLOAT_EQ(all[2].distance, 7.0f);

    EXPECT_EQ(Names(Physics::RaycastAll({-5, 0}, {1, 0}, 10, LayerMask::All(), false)),
              (std::vector<std::string>{"A", "B"}));
    // The limit of 3.5 lies between C at 3 and A at 4.
    EXPECT_EQ(Names(Physics::RaycastAll({-5, 0}, {1, 0}, 3.5f)), (std::vector<std::string>{"C"}));
    // The direction needs no unit length; the distance stays in world units.
    std::optional<RaycastHit> scaled = Physics::Raycast({-5, 0}, {3, 0}, 10, LayerMask::Of(1));
    ASSERT_TRUE(scaled.has_value());
    EXPECT_FLOAT_EQ(scaled->distance, 4.0f);

    // Straight down onto the circle's top at y = 1, so the distance is 5 - 1 = 4 and the normal
    // points up. Compared with a tolerance, as the circle's result may carry rounding.
    std::optional<RaycastHit> down = Physics::Raycast({3, 5}, {0, -1}, 10, LayerMask::Of(2));
    ASSERT_TRUE(down.has_value());
    EXPECT_NEAR(down->distance, 4.0f, 1e-5f);
    EXPECT_NEAR(down->normal.y, 1.0f, 1e-5f);
}

TEST_F(PhysicsQueries, RayCastsFromInsideAndDegenerateRays) {
    // A ray of length 0 finds exactly what holds its origin (a tap on a tile).
    EXPECT_EQ(Names(Physics::RaycastAll({0.5f, 0.5f}, {0, 1}, 0)), (std::vector<std::string>{"A", "C"}));
    std::optional<RaycastHit> inside = Physics::Raycast({0, 0}, {1, 0}, 5, LayerMask::Of(1));
    ASSERT_TRUE(inside.has_value());
    EXPECT_EQ(inside->distance, 0.0f);
    // An origin inside the shape crosses no face on entry, so the normal is the reverse of the
    // ray's direction.
    EXPECT_EQ(inside->normal, glm::vec2(-1, 0));
    // A zero direction finds nothing even inside A and C, unlike a zero length with a valid
    // direction. A negative length also finds nothing.
    EXPECT_TRUE(Physics::RaycastAll({0, 0}, {0, 0}, 5).empty());
    EXPECT_TRUE(Physics::RaycastAll({0, 0}, {1, 0}, -1).empty());
    EXPECT_TRUE(Physics::RaycastAll({-5, 5}, {1, 0}, 20).empty());
    EXPECT_TRUE(Physics::RaycastAll({5, 0}, {1, 0}, 20).empty()) << "pointing away from everything";
}

TEST(PhysicsColliderPlacement, FollowsPositionScaleAndMirror) {
    testing::Harness h;
    Object* parent = Object::Create("Parent");
    parent->Tf().SetLocalScale({2, 1, 1});
    Object* child = Object::Create("Child", parent);
    child->Tf().SetLocalPosition({1, 1, 0});
    auto* box = child->AddComponent<BoxCollider>(glm::vec2(1, 2), glm::vec2(0.5f, 0));
    // Offset and size scale with the parent: centre at x 2 * (1 + 0.5), 2 wide and 2 high.
    EXPECT_EQ(box->WorldBounds().Center(), glm::vec2(3, 1));
    EXPECT_EQ(box->WorldBounds().Size(), glm::vec2(2, 2));
    // A half turn about Y mirrors the offset.
    child->Tf().SetLocalEulerAngles({0, 180, 0});
    // The mirrored centre is at x 2 * (1 - 0.5) = 1, and the width must stay positive. The
    // tolerance absorbs rounding from the rotation.
    EXPECT_NEAR(box->WorldCenter().x, 1.0f, 1e-5f);
    EXPECT_NEAR(box->WorldBounds().Size().x, 2.0f, 1e-5f);
    auto* circle = child->AddComponent<CircleCollider>(0.5f);
    EXPECT_FLOAT_EQ(circle->WorldShape().radius, 1.0f) << "the larger scale sizes a circle";
    EXPECT_TRUE(circle->OverlapPoint({2.9f, 1}));
    // The mirrored box now spans x 0 to 2, so only the circle, centred at (2, 1) with radius 1,
    // holds this point. Unscaled, its radius of 0.5 would not reach.
    EXPECT_EQ(Physics::OverlapPoint({2.9f, 1}), circle);
}

}  // namespace
}  // namespace engine
