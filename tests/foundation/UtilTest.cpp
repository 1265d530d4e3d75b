// Util: texts and the shared builders, index and bit helpers, time-passed tests under time scale 0,
// probability walks, geometry, the view test, spawn directions, render queues and the scene,
// template and copy helpers.
#include "foundation/Util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ScriptedRandom.h"
#include "foundation/TimeMan.h"

namespace UtilCases {
// Each value but None is a single bit, so a cast number can stand for a set: 3 is A and B
// together.
enum class Flag : int32_t { None = 0, A = 1, B = 2, C = 4 };
// Holds a text, a number and a list, so a copy that shared the list with its source would show up.
// A new field has to be named in the JSON list as well as declared.
struct Record {
    std::string name;
    int32_t count = 0;
    std::vector<int32_t> values;
    DEEPVAULT_JSON_FIELDS(name, count, values)
};
}  // namespace UtilCases

namespace {

using foundation_test::ScopedScriptedRandom;

TEST(UtilTest, OrdinalSuffixes) {
    // The last two digits are looked at before the last one: 12 and 112 stay "th" while 22 and
    // 1002 give "nd". Zero and the negative numbers get "th", so -22 doesn't follow 22.
    const std::vector<std::pair<int32_t, std::string>> cases = {
        {1, "st"},   {21, "st"}, {101, "st"}, {11, "th"},  {12, "th"},   {13, "th"},
        {111, "th"}, {0, "th"},  {2, "nd"},   {22, "nd"},  {3, "rd"},    {23, "rd"},
        {4, "th"},   {-1, "th"}, {-22, "th"}, {112, "th"}, {1002, "nd"},
    };
    for (const auto& [i, suffix] : cases) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Util::OrdinalSuffixOf(i), suffix);
    }
}

TEST(UtilTest, CommaThreeDigits) {
    // Two decimals are kept at most and trailing zeros go: 0.126 rounds to 0.13, 0.5 stays as it
    // is and 0.0 loses its point. The groups of three are counted leftwards from the point,
    // without the minus sign.
    EXPECT_EQ(Util::GetCommaThreeDigits(0.5), "0.5");
    EXPECT_EQ(Util::GetCommaThreeDigits(0.126), "0.13");
    EXPECT_EQ(Util::GetCommaThreeDigits(0.0), "0");
    EXPECT_EQ(Util::GetCommaThreeDigits(1234567), "1,234,567");
    EXPECT_EQ(Util::GetCommaThreeDigits(1234.5f), "1,234.5");
    EXPECT_EQ(Util::GetCommaThreeDigits(int64_t{-9876543}), "-9,876,543");
}

TEST(UtilTest, SharedBuilderSurvivesNestedUse) {
    StringBuilder outer = Util::GetStringBuilder();
    outer.Append("level ", 3);
    // A second builder asked for while the first is being filled is another one.
    const std::string inner = Util::GetString("in", "ner", 1, true);
    // GetString(9) runs as an argument while outer already holds "level 3", so it must neither
    // clear that text nor write into it.
    outer.Append(" of ", Util::GetString(9));
    // A bool is written with a capital letter, as "True".
    EXPECT_EQ(inner, "inner1True");
    EXPECT_EQ(outer.ToString(), "level 3 of 9");
    {
        // The inner scope gives this builder back with text still in it, which is the state the
        // emptiness check below depends on.
        StringBuilder dropped = Util::GetStringBuilder();
        dropped.Append("left over");
    }
    // A builder lent again starts empty.
    EXPECT_EQ(Util::GetStringBuilder().Length(), 0u);
}

TEST(UtilTest, IndexAndRangeTests) {
    const std::vector<int> three = {1, 2, 3};
    const std::vector<int>* missing = nullptr;
    EXPECT_FALSE(Util::OutOfRange(0, three));
    EXPECT_FALSE(Util::OutOfRange(2, three));
    EXPECT_TRUE(Util::OutOfRange(3, three));
    EXPECT_TRUE(Util::OutOfRange(-1, three));
    // A missing list has no valid index, so even 0 is out of range.
    EXPECT_TRUE(Util::OutOfRange(0, missing));
    // A plain number in second place is a count, so 0 to 4 are valid for 5.
    EXPECT_TRUE(Util::OutOfRange(5, 5));
    EXPECT_FALSE(Util::OutOfRange(4, 5));
    EXPECT_TRUE(Util::OutOfRange(2, 1, &three));  // 2 * 1 + 1 = 3
    // The same sum gives 1 * 1 + 1 = 2, the last index of three items.
    EXPECT_FALSE(Util::OutOfRange(1, 1, &three));
    EXPECT_TRUE(Util::IsLast(2, three));
    EXPECT_FALSE(Util::IsLast(1, three));
    EXPECT_TRUE(Util::IsNullOrEmpty(missing));
    EXPECT_TRUE(Util::IsNullOrEmpty(std::vector<int>{}));
    EXPECT_FALSE(Util::IsNullOrEmpty(&three));
    // Both ends belong to the range: 5 is inside 5 to 6, and so is 6.
    EXPECT_TRUE(Util::IsInner(5, 5, 6));
    EXPECT_TRUE(Util::IsInner(6.0f, 5.0f, 6.0f));
    EXPECT_FALSE(Util::IsInner(6.5f, 5.0f, 6.0f));
    // A plain 0.0f / 0.0f would be NaN and would spread through later sums; the helper answers 0.
    EXPECT_EQ(Util::DivideByZero(0.0f, 0.0f), 0.0f);
    EXPECT_EQ(Util::DivideByZero(0.0f, 5.0f), 0.0f);
    EXPECT_EQ(Util::DivideByZero(3.0f, 2.0f), 1.5f);
}

TEST(UtilTest, BitsAndPackedPairs) {
    using UtilCases::Flag;
    // One shared bit is enough here: 0110 and 0011 meet in 0010. HasBitExact wants the whole mask
    // present, yet ignores bits outside it, so 0111 passes for 0011.
    EXPECT_TRUE(Util::HasBit(0b0110, 0b0011));
    EXPECT_FALSE(Util::HasBitExact(0b0110, 0b0011));
    EXPECT_TRUE(Util::HasBitExact(0b0111, 0b0011));
    EXPECT_TRUE(Util::HasBit(static_cast<Flag>(3), Flag::B));
    EXPECT_FALSE(Util::HasBit(Flag::A, Flag::C));
    EXPECT_EQ(Util::AddBit(0b0100, 0b0001), 0b0101);
    EXPECT_EQ(Util::SubBit(0b0111, 0b0010), 0b0101);
    EXPECT_TRUE(Util::HasLayer(0b10, 1));
    EXPECT_TRUE(Util::HasLayer(0b10, 33));  // layer mod 32
    EXPECT_FALSE(Util::HasLayer(0b10, 2));
    // INT32_MIN has only bit 31 set, and masking it leaves a negative number. The result has to be
    // compared with 0 for being different, as a test for "greater than 0" would miss this layer.
    EXPECT_TRUE(Util::HasLayer(INT32_MIN, 31));

    // The left half is read back as a signed 16-bit number, -32768 to 32767, and the right half as
    // an unsigned one, 0 to 65535. That is why the two loops use different ranges.
    for (int32_t l : {-32768, -1, 0, 1, 12345, 32767}) {
        for (int32_t r : {0, 1, 40000, 65535}) {
            SCOPED_TRACE(std::to_string(l) + "," + std::to_string(r));
            // With l = -1 and r = 40000 the packed bits are 0xFFFF9C40. The left half has to be
            // sign-extended to give -1 again, and the right half must not be, or 40000 would come
            // back negative.
            const int32_t packed = Util::SetRParam(Util::SetLParam(0, l), r);
            EXPECT_EQ(Util::GetLParam(packed), l);
            EXPECT_EQ(Util::GetRParam(packed), r);
            // GetParam gets the left value already cut to 16 bits. The expected number is built
            // from unsigned values so that the shift can't overflow a signed int.
            EXPECT_EQ(Util::GetParam(l & 0xFFFF, r),
                      static_cast<int32_t>((static_cast<uint32_t>(l) << 16) | static_cast<uint32_t>(r)));
        }
    }
    // Setting one half keeps the other.
    EXPECT_EQ(Util::GetRParam(Util::SetLParam(0x1234ABCD, 7)), 0xABCD);
    EXPECT_EQ(Util::GetLParam(Util::SetRParam(0x1234ABCD, 7)), 0x1234);
}

TEST(UtilTest, PassTimeCountsRealTimeThroughTimeScaleZero) {
    engine::testing::Harness h;
    h.StepFrames(1);
    // Two starting marks are taken because the two clocks part as soon as the scale changes; a
    // mark from one clock must not be tested against the other.
    const auto gameStart = static_cast<float>(engine::Time::Elapsed());
    const auto realStart = static_cast<float>(engine::Time::RealSinceStartup());
    engine::Time::SetScale(0.0f);
    // At scale 0 these three seconds add nothing to the game clock and 3 to the real one, so the
    // real-time test passes for 2 seconds and fails for 4.
    h.StepSeconds(3.0);
    EXPECT_FALSE(Util::IsPassTime(gameStart, 2.0f));
    EXPECT_TRUE(Util::IsPassUnscaledTime(realStart, 2.0f));
    EXPECT_FALSE(Util::IsPassUnscaledTime(realStart, 4.0f));
    // The purchase-restore wait ends while the game is paused.
    EXPECT_FALSE(Util::IsRestoreWaitOver(realStart));
    // Real time since the mark is now 3 + 7.5 = 10.5 seconds, enough to end the wait that 3
    // seconds didn't. The game clock still stands at its mark.
    h.StepSeconds(7.5);
    EXPECT_TRUE(Util::IsRestoreWaitOver(realStart));
    EXPECT_FALSE(Util::IsPassTime(gameStart, 2.0f));
    engine::Time::SetScale(1.0f);
    // With the scale back at 1 the game clock moves again, and these 2.5 seconds alone pass the
    // limit of 2.
    h.StepSeconds(2.5);
    EXPECT_TRUE(Util::IsPassTime(gameStart, 2.0f));

    // The DateTime form measures against the TimeMan clock, which the harness steps move along as
    // well: 1.5 seconds pass a limit of 1.
    const DateTime now = TimeMan::Now();
    EXPECT_FALSE(Util::IsPassTime(now, 1.0f));
    h.StepSeconds(1.5);
    EXPECT_TRUE(Util::IsPassTime(now, 1.0f));
}

TEST(UtilTest, ProbabilityWalks) {
    // While this object lives, the draws come from the floats list, so each case sets its list
    // just before the call.
    ScopedScriptedRandom random;
    struct Case {
        std::vector<float> rates;
        float draw;
        int32_t index;
    };
    // The walk adds up the rates as percentages and takes the first index whose sum is above the
    // draw. For {0.5, 0.5} and 60 the sums are 50 and 100, giving index 1. A rate of 0 isn't
    // picked even by a draw of 0, since 0 isn't above 0. When no sum is reached, as with 70
    // against 20 and 50, or when the list is empty, the answer is 0, which looks the same as a hit
    // on the first entry.
    const std::vector<Case> rateCases = {
        {{}, 50, 0},           {{0.5f, 0.5f}, 10, 0}, {{0.5f, 0.5f}, 60, 1}, {{0, 1}, 0, 1},
        {{0, 1}, 99.9f, 1},    {{0, 1}, 100, 0},  // a draw of exactly 100 passes no sum
        {{0.2f, 0.3f}, 70, 0},
    };
    for (const auto& c : rateCases) {
        SCOPED_TRACE(c.draw);
        random->floats = {c.draw};
        EXPECT_EQ(Util::ProbabilityRateIndex(c.rates), c.index);
    }
    // This form works on draws from 0 to 1: 0.75 is past the first sum of 0.5 and under the second
    // of 1.
    random->floats = {0.75f};
    EXPECT_EQ(Util::Probability01Index({0.5f, 0.5f}), 1);
    // A draw equal to the rate is a miss here, so even a rate of 100 fails on a draw of exactly
    // 100.
    random->floats = {100.0f};
    EXPECT_FALSE(Util::IsProbability(100));
    random->floats = {99.99f};
    EXPECT_TRUE(Util::IsProbability(100.0f));
    // Here a draw equal to the rate is a hit, unlike in IsProbability, so a rate of 0 still
    // succeeds on a draw of 0.
    random->floats = {0.0f};
    EXPECT_TRUE(Util::IsProbability01(0.0f));
    random->floats = {0.5f};
    EXPECT_FALSE(Util::IsProbability01(0.25f));
}

TEST(UtilTest, AnglesRotationsAndCurves) {
    struct AngleCase {
        glm::vec3 from;
        glm::vec3 to;
        float angle;
    };
    // Angles run counter-clockwise in the xy plane from the first vector to the second and don't
    // go negative: from (0, 1) to (1, 1) is 45 degrees clockwise, reported as 360 - 45 = 315.
    const std::vector<AngleCase> angles = {
        {{1, 0, 0}, {0, 1, 0}, 90},   {{1, 0, 0}, {0, -1, 0}, 270}, {{1, 0, 0}, {1, 0, 0}, 0},
        {{1, 0, 0}, {-1, 0, 0}, 180}, {{0, 1, 0}, {1, 1, 0}, 315},
    };
    for (const auto& c : angles) {
        SCOPED_TRACE(c.angle);
        EXPECT_NEAR(Util::Vector3AngleWith360(c.from, c.to), c.angle, 1e-3f);
    }
    // A right angle still counts as in front; the next pair has a dot product of -1 and doesn't.
    EXPECT_TRUE(Util::IsFront({1, 0, 0}, {0, 1, 0}));
    EXPECT_FALSE(Util::IsFront({1, 0, 0}, {-1, 0.1f, 0}));
    // The cross product of the first two vectors is (0, -1, 0). Against the third it gives -1, and
    // the sign tells the side.
    EXPECT_EQ(Util::AngleDir({1, 0, 0}, {0, 0, 1}, {0, 1, 0}), -1.0f);

    // The sine and cosine of 90 degrees aren't exact in floats, so the results are compared by
    // distance and not with ==.
    const auto near = [](glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-5f; };
    EXPECT_TRUE(near(Util::RotateX({0, 1, 0}, 90), {0, 0, 1}));
    EXPECT_TRUE(near(Util::RotateY({0, 0, 1}, 90), {1, 0, 0}));
    EXPECT_TRUE(near(Util::RotateZ({1, 0, 0}, 90), {0, 1, 0}));
    // At t = 0.5 the three points weigh 0.25, 0.5 and 0.25: (0, 0) + (1, 1) + (1, 0) = (2, 1).
    EXPECT_TRUE(near(Util::GetBezier(glm::vec3(0), glm::vec3(2, 2, 0), glm::vec3(4, 0, 0), 0.5f), {2, 1, 0}));
    EXPECT_EQ(Util::GetBezier(glm::vec2(0), glm::vec2(1), glm::vec2(2, 0), 1.0f), glm::vec2(2, 0));
    // Only x and y count: 3 * 3 + 4 * 4 = 25, although z differs by 35.
    EXPECT_EQ(Util::DistanceSqr({1, 2, 30}, {4, 6, -5}), 25.0f);
    EXPECT_EQ(Util::GetAddVector({1, 2, 3}, 1, 1, 1), glm::vec3(2, 3, 4));

    // A count of 1 or 0 adds no step, and the base value is cut towards zero: 2.7 becomes 2, and
    // -2.7 becomes -2 rather than -3.
    EXPECT_EQ(Util::CalcUnit(1, 2.7f, 5, 2), 2.0f);
    EXPECT_EQ(Util::CalcUnit(0, -2.7f, 5, 2), -2.0f);
    // Steps are counted from 1: 10 + (2 - 1) * 1 = 11, and in the next row 0.5 + (3 - 1) * 0.25 =
    // 1.
    EXPECT_EQ(Util::CalcUnit(2, 10, 1, 1), 11.0f);
    EXPECT_EQ(Util::CalcUnit(3, 0.5f, 0.25f, 1), 1.0f);   // steps below 1 keep the fraction
    EXPECT_EQ(Util::CalcUnit(2, 1.25f, 1.25f, 1), 2.0f);  // 2.5 rounds to even
    EXPECT_EQ(Util::CalcUnitPrev(3, 10, 1, 2), 42.0f);
}

class UtilSceneTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so h exists before a test creates its
    // first scene object and isn't shared between tests.
    engine::testing::Harness h;
};

TEST_F(UtilSceneTest, PathsAndLookUps) {
    engine::Object* root = engine::Object::Create("Root");
    engine::Object* panel = engine::Object::Create("Panel", root);
    engine::Object* title = engine::Object::Create("Title", panel);
    EXPECT_EQ(Util::GetPathFromSceneObject(root), "/Root");
    EXPECT_EQ(Util::GetPathFromSceneObject(title), "/Root/Panel/Title");
    EXPECT_EQ(Util::GetPathFromSceneObject(nullptr), "");
    // A leading slash ties the path to a root object. Without it the path may begin at any depth,
    // so "Panel/Title" and "Title" find the same object.
    EXPECT_EQ(Util::GetSceneObjectFromPath("/Root/Panel/Title"), title);
    EXPECT_EQ(Util::GetSceneObjectFromPath("Panel/Title"), title);
    EXPECT_EQ(Util::GetSceneObjectFromPath("Title"), title);
    EXPECT_EQ(Util::GetSceneObjectFromPath("/Panel"), nullptr);  // not a root
    // Title itself stays switched on, but an inactive parent is enough to hide it from the
    // look-up.
    panel->SetActive(false);
    EXPECT_EQ(Util::GetSceneObjectFromPath("Title"), nullptr);

    // The lower object comes first and the possible ancestor second. An object is in line with
    // itself, and swapping the two turns the answer to false.
    EXPECT_TRUE(Util::IsDirectLine(title, title));
    EXPECT_TRUE(Util::IsDirectLine(title, root));
    EXPECT_FALSE(Util::IsDirectLine(root, title));
    EXPECT_FALSE(Util::IsDirectLine(nullptr, root));
}

TEST_F(UtilSceneTest, FindChildSearchesEachChildBeforeTheNext) {
    engine::Object* root = engine::Object::Create("Root");
    engine::Object* first = engine::Object::Create("First", root);
    // This target lies two levels under First, while the one created next sits directly under the
    // root. A search level by level would return the other one.
    engine::Object* deep = engine::Object::Create("Target", engine::Object::Create("Inner", first));
    engine::Object::Create("Target", root);
    EXPECT_EQ(Util::FindChild(root, "Target"), deep);
    EXPECT_EQ(Util::FindChild(root, "Root"), nullptr);  // the object itself is not searched
    EXPECT_EQ(Util::FindChild(nullptr, "Target"), nullptr);
}

TEST_F(UtilSceneTest, SwitchesLayersAndInstancing) {
    engine::Object* parent = engine::Object::Create("Parent");
    engine::Object* child = engine::Object::Create("Child", parent);
    engine::Object* grandChild = engine::Object::Create("GrandChild", child);
    // The layer goes down to all descendants and leaves the parent on its own layer.
    Util::SetLayer(child, 5);
    EXPECT_EQ(child->Layer(), 5);
    EXPECT_EQ(grandChild->Layer(), 5);
    EXPECT_EQ(parent->Layer(), 0);

    // The call switches the parent of the object passed in, not that object.
    Util::SetParentActive(child, false);
    EXPECT_FALSE(parent->ActiveSelf());
    Util::SetActive(parent, true);
    EXPECT_TRUE(parent->ActiveSelf());
    Util::SetActive(static_cast<engine::Object*>(nullptr), true);

    engine::Object* clone = engine::Object::Instantiate(*grandChild);
    // The suffix is there twice to show that every "(Clone)" is cut off, not just the last one.
    clone->SetName("Coin(Clone)(Clone)");
    clone->Tf().SetLocalPosition({3, 4, 0});
    clone->Tf().SetLocalScale({2, 2, 2});
    // The local position is carried over to the new parent as it is, whereas the local scale of 2
    // is set back to 1.
    Util::SetInstancingObject(clone, child);
    EXPECT_EQ(clone->Name(), "Coin");
    EXPECT_EQ(clone->Parent(), child);
    EXPECT_EQ(clone->Tf().LocalPosition(), glm::vec3(3, 4, 0));
    EXPECT_EQ(clone->Tf().LocalScale(), glm::vec3(1));
}

TEST_F(UtilSceneTest, RenderInfoMovesQueuesByTheFirstRenderersAndTakesSortingOrdersIn) {
    struct Case {
        const char* name;
        bool update;
        std::vector<int32_t> queues;  // root, a, b; hidden stays untouched
        std::vector<int32_t> orders;
    };
    // The root's renderer is found first, so its queue of 3000 is the reference. With update, a
    // moves to 4000 + 3000 - 3010 = 3990; without it, a gets the bare 4000. b has a sorting order
    // of 2, which is added to the base in both rows: 4002.
    for (const Case& c : {Case{"update", true, {4000, 4000 + 3000 - 3010, 4002}, {0, 0, 0}},
                          Case{"no update", false, {4000, 4000, 4002}, {0, 0, 0}}}) {
        SCOPED_TRACE(c.name);
        engine::Object* root = engine::Object::Create("root");
        auto add = [](engine::Object* object, int32_t queue, int32_t order) {
            auto* line = object->AddComponent<engine::LineRenderer>();
            line->SharedMaterial().renderQueue = queue;
            line->SetSortingOrder(order);
            return line;
        };
        engine::Renderer* r0 = add(root, 3000, 0);
        engine::Renderer* r1 = add(engine::Object::Create("a", root), 3010, -1);
        engine::Renderer* r2 = add(engine::Object::Create("b", root), 2000, 2);
        engine::Object* hidden = engine::Object::Create("hidden", root);
        // Switched off before the call, this object keeps its queue of 1234 and its order of 5,
        // because the helper passes over inactive objects.
        hidden->SetActive(false);
        engine::Renderer* r3 = add(hidden, 1234, 5);

        Util::SetRenderInfo(root, 4000, c.update);
        EXPECT_EQ(r0->RenderQueue(), c.queues[0]);
        EXPECT_EQ(r1->RenderQueue(), c.queues[1]);
        EXPECT_EQ(r2->RenderQueue(), c.queues[2]);  // its order 2 instead of an offset
        EXPECT_EQ(r2->SortingOrder(), 0);
        EXPECT_EQ(r1->SortingOrder(), -1);  // only orders above 0 are taken in
        EXPECT_EQ(r3->RenderQueue(), 1234);
        EXPECT_EQ(r3->SortingOrder(), 5);
        engine::Object::Destroy(root);
    }
    Util::SetRenderInfo(nullptr, 4000, true);  // nothing for a missing object
}

TEST_F(UtilSceneTest, TemplatesLoadAndClone) {
    engine::Templates::Get().Register(
        "Fx/Spark", [](engine::Object& root) { root.AddComponent<engine::BoxCollider>(glm::vec2(1, 1)); });
    h.ExpectExceptions();
    EXPECT_EQ(Util::LoadPrefab("Fx/None"), nullptr);
    EXPECT_TRUE(h.LogLines().Contains("Resources.Load() is failed !! / fullName = Fx/None"));
    // An empty name gets a log text of its own, different from the one for a name that isn't
    // registered.
    EXPECT_EQ(Util::LoadInstantiate(""), nullptr);
    EXPECT_TRUE(h.LogLines().Contains("fullName is invalid !!"));
    EXPECT_EQ(Util::LoadInstantiate<engine::BoxCollider>("Fx/None"), nullptr);

    engine::Object* spark = Util::LoadInstantiate("Fx/Spark");
    ASSERT_NE(spark, nullptr);
    // The instance is named after the last part of its path, with no "(Clone)" behind it.
    EXPECT_EQ(spark->Name(), "Spark");
    EXPECT_NE(spark->GetComponent<engine::BoxCollider>(), nullptr);
    // The typed form returns the component instead of the object. Each call builds a new object,
    // so the owner isn't the earlier spark.
    auto* collider = Util::LoadInstantiate<engine::BoxCollider>("Fx/Spark");
    ASSERT_NE(collider, nullptr);
    EXPECT_NE(collider->Owner(), spark);

    spark->Tf().SetPosition({5, 5, 0});
    // glm::quat takes w first, so (1, 0, 0, 0) is the rotation that turns nothing.
    engine::Transform* copy = Util::Clone(&spark->Tf(), {1, 2, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Position(), glm::vec3(1, 2, 0));
    // Without a position the copy goes to the origin and doesn't take over the (5, 5, 0) of its
    // source.
    EXPECT_EQ(Util::Clone(&spark->Tf())->Position(), glm::vec3(0));
    EXPECT_EQ(Util::Clone(static_cast<const engine::Object*>(nullptr)), nullptr);
}

TEST_F(UtilSceneTest, TransformResetsKeepWorldExceptForUiRectangles) {
    engine::Object* parent = engine::Object::Create("Parent");
    parent->Tf().SetPosition({10, 0, 0});
    parent->Tf().SetLocalScale({2, 2, 2});
    engine::Object* item = engine::Object::Create("Item");
    // The position is meant in world space: the item ends at (1, 1, 0) although its parent stands
    // at x = 10 with a scale of 2.
    Util::TransformIdentity(&parent->Tf(), &item->Tf(), {1, 1, 0});
    EXPECT_EQ(item->Parent(), parent);
    EXPECT_EQ(item->Tf().Position(), glm::vec3(1, 1, 0));
    EXPECT_EQ(item->Tf().LocalScale(), glm::vec3(1));

    engine::Object* local = engine::Object::Create("Local");
    // Here the position is local, so the parent's scale and place apply to it: 10 + 2 * 1 = 12.
    Util::TransformIdentityLocal(&parent->Tf(), &local->Tf(), {1, 0, 0});
    EXPECT_EQ(local->Tf().Position(), glm::vec3(12, 0, 0));

    engine::Object* copied = engine::Object::Create("Copied");
    // Local values are copied, not world ones: the copy has no parent and still gets x = 1 instead
    // of 12.
    Util::CopyTransform(&local->Tf(), &copied->Tf());
    EXPECT_EQ(copied->Tf().LocalPosition(), glm::vec3(1, 0, 0));
}

TEST_F(UtilSceneTest, OutOfViewUsesColliderBoundsAndInnerScale) {
    engine::Object* cameraObject = engine::Object::Create("Camera");
    // Camera::Main finds the camera by this tag, and the expected view edges are worked out from
    // that same camera.
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    ASSERT_EQ(engine::Camera::Main(), camera);
    const float halfWidth = camera->OrthographicSize() * camera->Aspect();

    engine::Object* box = engine::Object::Create("Box");
    box->AddComponent<engine::BoxCollider>(glm::vec2(1, 1));
    // The box itself stays at the origin all through the test. Its collider size is tried out at
    // the position passed in.
    EXPECT_FALSE(Util::IsOutofView(box, glm::vec3(0), glm::vec3(1)));
    EXPECT_TRUE(Util::IsOutofView(box, glm::vec3(halfWidth + 1, 0, 0), glm::vec3(1)));
    // Touching the edge is still in view; halving the sides moves the edge inwards.
    EXPECT_FALSE(Util::IsOutofView(box, glm::vec3(halfWidth + 0.5f, 0, 0), glm::vec3(1)));
    // At half scale the edge lies at halfWidth * 0.5. The box reaches 0.5 to each side, so its
    // left side is 0.6 - 0.5 = 0.1 past that edge.
    EXPECT_TRUE(Util::IsOutofView2D(box, glm::vec3(halfWidth * 0.5f + 0.6f, 0, 0), glm::vec3(0.5f, 1, 1)));
    EXPECT_FALSE(Util::IsOutofView(box, glm::vec3(0, camera->OrthographicSize(), 0), glm::vec3(1)));
}

TEST_F(UtilSceneTest, SpawnDirectionsSkipBlockedRays) {
    engine::Object* spawner = engine::Object::Create("Spawner");
    const auto open = Util::GetPossibleMobSpawnDegree(&spawner->Tf(), 3, engine::LayerMask::All());
    ASSERT_TRUE(open.has_value());
    // Each pair holds the first and last free degree, both included, so an open ring is the single
    // pair 1 to 360.
    EXPECT_EQ(*open, (std::vector<std::pair<int32_t, int32_t>>{{1, 360}}));
    EXPECT_FALSE(Util::GetPossibleMobSpawnDegree(nullptr, 3, engine::LayerMask::All()).has_value());

    // A wall on the ground's +x side (physics x 1.5 to 2.5) blocks the steps around 90.
    engine::Object* wall = engine::Object::Create("Wall");
    wall->Tf().SetPosition({2, 0, 0});
    wall->AddComponent<engine::BoxCollider>(glm::vec2(1, 4));
    // The step lets the physics world take in the new wall before rays are cast against it.
    h.StepFrames(1);
    const auto ranges = Util::GetPossibleMobSpawnDegree(&spawner->Tf(), 3, engine::LayerMask::All());
    ASSERT_TRUE(ranges.has_value());
    // The wall cuts the ring in two. The ranges aren't joined across 360, so the first starts at 1
    // and the last ends at 360. Where the wall's edges fall is checked only as being on either
    // side of 90.
    ASSERT_EQ(ranges->size(), 2u);
    EXPECT_EQ(ranges->front().first, 1);
    EXPECT_LT(ranges->front().second, 90);
    EXPECT_GT(ranges->back().first, 90);
    EXPECT_EQ(ranges->back().second, 360);
    // Masked out, the wall blocks nothing.
    EXPECT_EQ(Util::GetPossibleMobSpawnDegree(&spawner->Tf(), 3, engine::LayerMask::None())->size(), 1u);

    // Every point drawn lies radius hundredths away, off the blocked side.
    for (int i = 0; i < 20; ++i) {
        // The draws aren't scripted here, so twenty points are tried against bounds that hold for
        // each of them. 300 hundredths make a distance of 3, and a point straight behind the wall
        // would have x = 3, above the limit of 2.9.
        const glm::vec3 point = Util::GetRandomSpawnPosition(&spawner->Tf(), 300, engine::LayerMask::All());
        EXPECT_NEAR(glm::length(point), 3.0f, 1e-4f);
        EXPECT_LT(point.x, 2.9f);
    }
    EXPECT_EQ(Util::GetRandomSpawnPosition(nullptr, 300, engine::LayerMask::All()), glm::vec3(0));
}

TEST(UtilCopyTest, ConcatAndSerialisedCopies) {
    // An empty part adds nothing, and the others keep the order in which they were passed.
    EXPECT_EQ(Util::ConcatArrays(std::vector<int>{1, 2}, std::vector<int>{}, std::vector<int>{3}),
              (std::vector<int>{1, 2, 3}));

    UtilCases::Record record{"gold", 3, {1, 2}};
    auto copy = Util::DeepClone(&record);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "gold");
    EXPECT_EQ(copy->values, (std::vector<int32_t>{1, 2}));
    // Growing the source after the copy was made shows that the two don't share one list: the copy
    // stays at two values.
    record.values.push_back(3);
    EXPECT_EQ(copy->values.size(), 2u);
    EXPECT_EQ(Util::DeepClone(static_cast<const UtilCases::Record*>(nullptr)), nullptr);

    UtilCases::Record target{"old", 9, {}};
    // The source comes first. What the target held before is replaced, and it gets three values
    // because the record has grown by now.
    Util::CopyAllTo(record, target);
    EXPECT_EQ(target.name, "gold");
    EXPECT_EQ(target.count, 3);
    EXPECT_EQ(target.values.size(), 3u);
}

}  // namespace
