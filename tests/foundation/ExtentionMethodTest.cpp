// Collection, transform, scene-object, drawing, button and number helpers; random items from the
// helpers' own generator.
#include "foundation/ExtentionMethod.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureSource.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/DicInt.h"

namespace {

using EM = ExtentionMethod;

TEST(ExtentionMethodTest, RandomValueOfACollection) {
    // A fixed seed makes the draws repeatable, so the checks below on which values turn up cannot
    // pass on one run and fail on the next.
    EM::Generator().Seed(11u);
    // An empty collection yields the element type's default value and does not throw: an empty
    // string, a null pointer, or for a DicInt the pair of "" and 0.
    EXPECT_EQ(EM::GetRandomValue(std::vector<std::string>{}), "");
    EXPECT_EQ(EM::GetRandomValue(std::vector<int*>{}), nullptr);
    EXPECT_EQ(EM::GetRandomValue(std::vector<int>{42}), 42);
    std::set<int> seen;
    // With four values, 200 draws miss one of them with negligible probability, so a missing value
    // points to a range that stops short of an end.
    for (int i = 0; i < 200; ++i)
        seen.insert(EM::GetRandomValue(std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));

    DicInt map(DicArgs, "a", 1, "b", 2);
    std::set<std::string> keys;
    for (int i = 0; i < 100; ++i)
        keys.insert(EM::GetRandomValue(map).first);
    EXPECT_EQ(keys, (std::set<std::string>{"a", "b"}));
    EXPECT_EQ(EM::GetRandomValue(DicInt()), (std::pair<std::string, int>("", 0)));
}

// The helper's generator is seeded once, while the global one is reset before each run. If draws
// came from the global generator both lists would be equal; instead the second run carries on
// where the first stopped. Twenty draws from eight values make a chance match practically
// impossible.
TEST(ExtentionMethodTest, TheGlobalSeedDoesNotSteerRandomValues) {
    EM::Generator().Seed(5u);
    const std::vector<int> items = {1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> first;
    engine::Random::Seed(1u);
    for (int i = 0; i < 20; ++i)
        first.push_back(EM::GetRandomValue(items));
    std::vector<int> second;
    engine::Random::Seed(1u);
    for (int i = 0; i < 20; ++i)
        second.push_back(EM::GetRandomValue(items));
    EXPECT_NE(first, second);
}

TEST(ExtentionMethodTest, RandomValueWithAnExceptionNeverHangs) {
    // The harness records the log, which the warning count at the end reads.
    engine::testing::Harness harness;
    EM::Generator().Seed(3u);
    // With 7 excluded only 8 is left, so each of the 50 draws must return it.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(EM::GetRandomValue(std::vector<int>{7, 8}, 7), 8);
    // An empty list gives the default without a warning, which is why the final count is 2 and not
    // 3.
    EXPECT_EQ(EM::GetRandomValue(std::vector<std::string>{}, std::string("x")), "");
    // A long list with a single other item is still found.
    std::vector<int> crowd(5000, 1);
    crowd[4321] = 2;
    // Drawing again until something else turns up would need about 5000 tries on average here, so
    // a small limit on retries would usually miss the one other item.
    EXPECT_EQ(EM::GetRandomValue(crowd, 1), 2);
    // Every item equal to the exception: the default item and one warning, no endless loop.
    EXPECT_EQ(EM::GetRandomValue(std::vector<int>{7, 7}, 7), 0);
    // A single item equal to the exception is treated like a longer list of them: default value
    // and one more warning.
    EXPECT_EQ(EM::GetRandomValue(std::vector<std::string>{"only"}, std::string("only")), "");
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Warning, "equals the exception"), 2u);
}

TEST(ExtentionMethodTest, SequenceHelpers) {
    const std::vector<int> none;
    const std::vector<int> items = {5, -2, 9, -2};
    // The helpers take a function that picks the number out of an item; for plain ints it returns
    // the item itself.
    auto self = [](int v) { return v; };
    EXPECT_EQ(EM::Sum(items, self), 10);
    // The sum wraps at 32 bits and does not throw: 2147483647 + 1 gives the smallest int.
    EXPECT_EQ(EM::Sum(std::vector<int>{2147483647, 1}, self), -2147483647 - 1);
    // Over an empty list Min returns the largest int and Max the smallest, the values any real
    // item would replace. Callers must check for an empty list before using the result as a
    // number.
    EXPECT_EQ(EM::Min(none, self), 2147483647);
    EXPECT_EQ(EM::Max(none, self), -2147483647 - 1);
    EXPECT_EQ(EM::Min(items, self), -2);
    // The comparison returns a negative, zero or positive int, not a bool. The source is const, so
    // the sorted items come back in a new list.
    EXPECT_EQ(EM::Sort(items, [](int a, int b) { return a - b; }), (std::vector<int>{-2, -2, 5, 9}));
    EXPECT_EQ(EM::Select(items, [](int v) { return std::to_string(v); }),
              (std::vector<std::string>{"5", "-2", "9", "-2"}));
    // Only the listed values are dropped. Order is kept and so are repeats: both -2 entries
    // survive, unlike in a set difference.
    EXPECT_EQ(EM::Except(items, std::vector<int>{9}), (std::vector<int>{5, -2, -2}));
    EXPECT_TRUE(EM::Contains(items, 9));
    EXPECT_FALSE(EM::Contains(items, 3));
    EXPECT_TRUE(EM::Any(items, [](int v) { return v > 8; }));
    // For an empty list Any is false and All is true, whatever the condition says.
    EXPECT_FALSE(EM::Any(none, [](int) { return true; }));
    EXPECT_TRUE(EM::All(none, [](int) { return false; }));
    EXPECT_EQ(EM::Find(items, [](int v) { return v < 0; }), -2);
    // No match returns the default 0, which a caller cannot tell apart from a found 0.
    EXPECT_EQ(EM::Find(items, [](int v) { return v > 100; }), 0);
    // The first argument is an index, not an item: index 2 is the last of three and wraps to 0.
    EXPECT_EQ(EM::NextInCycle(2, std::vector<int>{1, 2, 3}), 0);
    EXPECT_EQ(EM::NextInCycle(0, std::vector<int>{1, 2, 3}), 1);
}

TEST(ExtentionMethodTest, SplitCutsFromTheFrontAndTheLastPieceTakesTheRest) {
    const std::vector<int> ten = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<size_t> sizes;
    // The piece size is the whole-number quotient, 10 / 3 = 3. The first two pieces take three
    // items each and the last takes the remaining four, so nothing is lost.
    for (const auto& piece : EM::Split(ten, 3))
        sizes.push_back(piece.size());
    EXPECT_EQ(sizes, (std::vector<size_t>{3, 3, 4}));
    EXPECT_EQ(EM::Split(ten, 3).back(), (std::vector<int>{6, 7, 8, 9}));
    // A piece count of zero or less returns no pieces at all, so the items are not in the result.
    EXPECT_TRUE(EM::Split(ten, 0).empty());
    EXPECT_TRUE(EM::Split(ten, -1).empty());
    // Asserted, not expected, because the next line indexes the first piece.
    ASSERT_EQ(EM::Split(ten, 1).size(), 1u);
    EXPECT_EQ(EM::Split(ten, 1)[0], ten);
}

TEST(ExtentionMethodTest, NullSafeAndRemovalHelpers) {
    // The helpers also accept a pointer to a collection, and null is handled like a collection
    // without items.
    const std::vector<int>* missing = nullptr;
    EXPECT_TRUE(EM::IsEmpty(missing));
    EXPECT_TRUE(EM::IsEmpty(std::vector<int>{}));
    EXPECT_FALSE(EM::IsEmpty(DicInt(DicArgs, "a", 1)));
    // Null and empty differ here: Last of a null pointer returns the default, while Last of an
    // existing empty list throws.
    EXPECT_EQ(EM::Last(missing), 0);
    EXPECT_THROW(EM::Last(std::vector<int>{}), std::out_of_range);
    EXPECT_EQ(EM::Last(std::vector<int>{1, 2}), 2);
    int one = 1;
    // Null entries are passed over, so the result is the first usable pointer, or null if there is
    // none.
    EXPECT_EQ(EM::GetFirst(std::vector<int*>{nullptr, &one}), &one);
    EXPECT_EQ(EM::GetFirst(std::vector<int*>{nullptr}), nullptr);

    std::vector<int> list = {1, 2, 1};
    // Only the first equal item goes: {1, 2, 1} becomes {2, 1}. A value that is not in the list is
    // ignored.
    EM::SafeRemove(list, 1);
    EM::SafeRemove(list, 5);
    EXPECT_EQ(list, (std::vector<int>{2, 1}));
    DicInt map(DicArgs, "a", 1);
    EM::SafeRemove(map, std::string("a"));
    EM::SafeRemove(map, std::string("a"));
    EXPECT_EQ(map.Count(), 0u);

    std::vector<int> zeros = {7};
    // Zeros are appended and existing items stay, so {7} with a count of 2 becomes {7, 0, 0}. A
    // negative count adds nothing.
    EM::SetZero(zeros, 2);
    EM::SetZero(zeros, -1);
    EXPECT_EQ(zeros, (std::vector<int>{7, 0, 0}));

    std::map<std::string, std::vector<int>> groups;
    // The first item of a group creates the group; later ones are appended in call order.
    EM::Classify(groups, std::string("g"), 1);
    EM::Classify(groups, std::string("g"), 2);
    EXPECT_EQ(groups["g"], (std::vector<int>{1, 2}));
}

TEST(ExtentionMethodTest, NumbersAndTexts) {
    EXPECT_EQ(EM::ParseFast("0"), 0);
    EXPECT_EQ(EM::ParseFast("12345"), 12345);
    // Characters are not checked: 1 * 10 + (-1) = 9. Text that may contain anything but digits
    // must be checked before it gets here.
    EXPECT_EQ(EM::ParseFast("1a"), 9);  // the letter counts as -1
    EXPECT_EQ(EM::ParseFast(""), 0);
    // The inserted pattern allows any run of non-word characters between two letters, so a word
    // still matches when spaces or punctuation split it.
    EXPECT_EQ(EM::GetRegexPatternIncludeNotWord("abc"), "a\\W*b\\W*c");
    // The text is cut between characters, not bytes. Each of these syllables takes three bytes in
    // UTF-8, and a pattern inserted inside one would break it.
    EXPECT_EQ(EM::GetRegexPatternIncludeNotWord("바보"), "바\\W*보");
    EXPECT_EQ(EM::GetRegexPatternIncludeNotWord(""), "");
    // 5 lies halfway between 0 and 10, so the result lies halfway between 100 and 200.
    EXPECT_EQ(EM::ValueReMapping(5.0f, 0.0f, 10.0f, 100.0f, 200.0f), 150.0f);
    EXPECT_EQ(EM::GetDecimalFieldCount(1.25), 2);
    // Digits are counted in the number's shortest text, so 0.1 gives 1 although its binary value
    // is not exact.
    EXPECT_EQ(EM::GetDecimalFieldCount(0.1), 1);
    EXPECT_EQ(EM::GetDecimalFieldCount(0.0001), 4);
    EXPECT_EQ(EM::GetDecimalFieldCount(3.0), 0);
    // Everything after the point is counted, exponent included: "5E-07" has five characters. Text
    // without a point gives 0, as for 1e20.
    EXPECT_EQ(EM::GetDecimalFieldCount(1.5e-7), 5);  // "1.5E-07"
    EXPECT_EQ(EM::GetDecimalFieldCount(1e20), 0);    // "1E+20"
}

TEST(ExtentionMethodTest, TransformHelpers) {
    engine::testing::Harness harness;
    engine::Object* parent = engine::Object::Create("parent");
    // The parent is moved and scaled so that local and world values differ; a helper that mixed
    // the two up would fail below.
    parent->Tf().SetPosition({10, 0, 0});
    parent->Tf().SetLocalScale({2, 2, 2});
    engine::Object* unit = engine::Object::Create("unit");
    unit->Tf().SetPosition({1, 2, 3});
    unit->Tf().SetLocalEulerAngles({0, 0, 30});

    // Reparenting also resets the local position, rotation and scale. The unit was moved and
    // turned beforehand so that this reset is visible.
    EM::SetParentTm(unit->Tf(), parent);
    EXPECT_EQ(unit->Parent(), parent);
    EXPECT_EQ(unit->Tf().LocalPosition(), glm::vec3(0));
    EXPECT_EQ(unit->Tf().LocalScale(), glm::vec3(1));
    EXPECT_EQ(unit->Tf().LocalRotation(), glm::quat(1, 0, 0, 0));

    // SetX works in world space: under a parent at 10 with scale 2, the local x becomes (4 - 10) /
    // 2 = -3. SetLY below writes the local value.
    EM::SetX(unit->Tf(), 4.0f);
    EXPECT_NEAR(unit->Tf().Position().x, 4.0f, 1e-5f);
    EM::SetLY(unit->Tf(), 1.0f);
    EXPECT_NEAR(unit->Tf().Position().y, 2.0f, 1e-5f);  // parent scale 2
    // The distance is unsigned: the unit at 4 is 6 away from 10.
    EXPECT_NEAR(EM::GetDistanceX(unit->Tf(), 10.0f), 6.0f, 1e-5f);
    // True with the first at x 4 and the second at x 10. Equal x gives false, whatever y is.
    EXPECT_TRUE(EM::IsRight(unit->Tf(), parent->Tf()));
    EXPECT_FALSE(EM::IsRight(glm::vec3(1, 0, 0), glm::vec3(1, 5, 0)));

    EM::FlipScaleX(unit->Tf());
    EXPECT_EQ(unit->Tf().LocalScale().x, -1.0f);
    // A second flip restores 1, so the -1 checked next can only come from SetScaleXMinusOne, which
    // leaves y and z alone.
    EM::FlipScaleX(unit->Tf());
    EM::SetScaleXMinusOne(unit->Tf());
    EXPECT_EQ(unit->Tf().LocalScale(), glm::vec3(-1, 1, 1));

    engine::Object* turner = engine::Object::Create("turner");
    EM::FlipRotation(turner->Tf());
    EXPECT_NEAR(turner->Tf().EulerAngles().y, 180.0f, 1e-3f);
    EM::FlipRotation(turner->Tf());
    // The second flip has to land on the identity exactly. Multiplying two half turns would give w
    // = -1, the same orientation but an unequal quaternion.
    EXPECT_EQ(turner->Tf().Rotation(), glm::quat(1, 0, 0, 0));
    EM::SetEulerAnglesZ(turner->Tf(), 45.0f);
    EXPECT_NEAR(turner->Tf().EulerAngles().z, 45.0f, 1e-3f);

    EM::SetPosAndInit(turner->Tf(), {3, 4, 0});
    EXPECT_EQ(turner->Tf().Position(), glm::vec3(3, 4, 0));
    EXPECT_EQ(turner->Tf().LocalScale(), glm::vec3(1));
}

// Counts OnEnable calls over all instances. The counter is static and outlives a test, so it has
// to be reset before use.
struct Marker : engine::Component {
    static inline int enables = 0;
    void OnEnable() override { ++enables; }
};

TEST(ExtentionMethodTest, SceneObjectHelpers) {
    engine::testing::Harness harness;
    engine::Object* root = engine::Object::Create("Panel");
    engine::Object* a = engine::Object::Create("A", root);
    engine::Object* deep = engine::Object::Create("Target", a);
    // Shares its name with the deeper object on purpose. A is the earlier child and its whole
    // subtree is searched first, so the deeper match wins over this nearer one.
    engine::Object* b = engine::Object::Create("Target", root);
    EXPECT_EQ(EM::FindInChild(root->Tf(), "Panel"), &root->Tf());   // itself first
    EXPECT_EQ(EM::FindInChild(root->Tf(), "Target"), &deep->Tf());  // pre-order
    EXPECT_EQ(EM::FindInChild(root->Tf(), "None"), nullptr);
    (void)b;

    Marker::enables = 0;
    // A has no Marker yet, so this call adds one. The next call, made through the transform, must
    // find the same one; the enable count of 1 confirms that no second was added.
    Marker* marker = EM::GetSmartComponent<Marker>(*a);
    EXPECT_EQ(EM::GetSmartComponent<Marker>(a->Tf()), marker);
    // The search can start from any component. The deep object has no Marker of its own, so the
    // one on its parent is returned.
    EXPECT_EQ(EM::GetSelfOrParentComponent<Marker>(*deep->AddComponent<engine::Component>()), marker);
    EXPECT_EQ(Marker::enables, 1);
    // Activating an object that is already active must not run OnEnable again; only the real
    // change from off to on below raises the count to 2.
    EM::SetActiveSelf(a, true);
    EXPECT_EQ(Marker::enables, 1);
    EM::SetActiveSelf(a, false);
    EM::SetActiveSelf(a, true);
    EXPECT_EQ(Marker::enables, 2);

    // The typed form reparents and also returns the component from the moved object, which had no
    // Marker before.
    Marker* added = EM::SetParentTm<Marker>(b->Tf(), a);
    EXPECT_EQ(b->Parent(), a);
    EXPECT_EQ(b->GetComponent<Marker>(), added);

    // The raw pointer dangles once the object is destroyed, so the check goes through a Ref, which
    // turns false when its object is gone.
    engine::Ref<engine::Object> gone(deep);
    EM::DestroyLog(deep);
    EXPECT_FALSE(gone);
}

TEST(ExtentionMethodTest, SpriteAlphaAndFullRectangle) {
    engine::testing::Harness harness;
    engine::Object* laser = engine::Object::Create("laser");
    auto* sprite = laser->AddComponent<engine::SpriteRenderer>();
    // Three different colour channels show that changing the alpha leaves each of them as it was.
    sprite->SetColor(engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
    EM::SetAlpha(*sprite, 0.25f);
    EXPECT_EQ(sprite->GetColor(), engine::Color(0.2f, 0.4f, 0.6f, 0.25f));

    // A small element off-centre in its parent ends up covering the parent exactly.
    engine::Object* panel = engine::Object::Create("panel");
    auto* panelRect = panel->AddComponent<engine::RectTransform>();
    panelRect->SetSizeDelta({300.0f, 200.0f});
    engine::Object* cover = engine::Object::Create("cover", panel);
    auto* rect = cover->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({40.0f, 10.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    // The size delta is measured against the anchor area. With anchors from 0 to 1 that area is
    // the whole parent, so a delta of 0 means exactly the parent's size.
    EM::ExpandAnchorSize(*rect);
    EXPECT_EQ(rect->AnchorMin(), glm::vec2(0.0f));
    EXPECT_EQ(rect->AnchorMax(), glm::vec2(1.0f));
    EXPECT_EQ(rect->SizeDelta(), glm::vec2(0.0f));
    // The world corners check the resulting rectangle itself, so an offset left behind would show
    // even with the right anchors and size.
    const auto inner = rect->WorldCorners();
    const auto outer = panelRect->WorldCorners();
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(inner[i].x, outer[i].x, 1e-4f);
        EXPECT_NEAR(inner[i].y, outer[i].y, 1e-4f);
    }
}

// A 4 x 3 picture whose every pixel is different, rows counted from the top.
engine::Bitmap Numbered() {
    engine::Bitmap picture(4, 3);
    // Red follows the column and green the row, so no two pixels match and a block copied one
    // pixel off or upside down cannot pass.
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x)
            picture.SetPixel(x, y, engine::Color(x / 4.0f, y / 3.0f, 0.5f, 1.0f));
    }
    return picture;
}

// One sprite rectangle and its expected outcome. The block is read only when a new texture is
// expected, so the other cases leave it empty.
struct TextureCase {
    const char* name;
    engine::Rect rect;
    bool sameTexture;
    engine::IntRect block;  // the pixels a new texture holds
};

class TextureFromSpriteTest : public ::testing::TestWithParam<TextureCase> {};

TEST_P(TextureFromSpriteTest, CopiesTheSpritesBlockUnlessItIsAsWideAsItsTexture) {
    const TextureCase& c = GetParam();
    engine::testing::Harness harness;
    auto atlas = std::make_shared<engine::BitmapTextureSource>("atlas", Numbered());
    auto sprite = std::make_shared<const engine::Sprite>("icon", atlas, c.rect);
    const auto texture = EM::TextureFromSprite(sprite);
    ASSERT_NE(texture, nullptr);
    // When the sprite is as wide as its texture, the very same object comes back without a copy.
    // The block is empty in these cases, so the test ends here.
    if (c.sameTexture) {
        EXPECT_EQ(texture.get(), atlas.get());
        return;
    }
    EXPECT_NE(texture.get(), atlas.get());
    EXPECT_EQ(texture->Size(), glm::ivec2(c.block.width, c.block.height));
    // Loading may yield nothing, so the result is asserted before the loops dereference it.
    const std::optional<engine::Bitmap> pixels = texture->Load();
    ASSERT_TRUE(pixels.has_value());
    // Expected pixels are read from the source at the block's offset. In the PastTheEdge case
    // three of the four coordinates lie outside the 4 by 3 picture.
    for (int y = 0; y < c.block.height; ++y) {
        for (int x = 0; x < c.block.width; ++x) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            EXPECT_EQ(pixels->Pixel(x, y), atlas->Picture().Pixel(c.block.x + x, c.block.y + y));
        }
    }
}

// In the truncated case each of the four numbers is cut on its own: 1.7 to 1, 0.9 to 0, 2.6 to 2
// and 1.2 to 1. Rounding would start the block at column 2 and row 1 instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextureFromSpriteTest,
    ::testing::Values(TextureCase{"Whole", {0, 0, 4, 3}, true, {}},
                      // Only the widths are compared: a full-width strip is the texture itself.
                      TextureCase{"FullWidthStrip", {0, 1, 4, 1}, true, {}},
                      TextureCase{"Block", {1, 1, 2, 2}, false, {1, 1, 2, 2}},
                      TextureCase{"TruncatedToWholePixels", {1.7f, 0.9f, 2.6f, 1.2f}, false, {1, 0, 2, 1}},
                      // What lies outside the picture comes out clear.
                      TextureCase{"PastTheEdge", {3, 2, 2, 2}, false, {3, 2, 2, 2}}),
    [](const ::testing::TestParamInfo<TextureCase>& info) { return std::string(info.param.name); });

TEST(ExtentionMethodTest, TextureFromAMissingOrUnreadableSprite) {
    engine::testing::Harness harness;
    EXPECT_EQ(EM::TextureFromSprite(nullptr), nullptr);
    // The source is given its size up front, so it can be created without the file, and the
    // failure appears only when pixels are wanted.
    auto missing =
        std::make_shared<engine::FileTextureSource>(harness.DataDir() / "absent.png", glm::ivec2(8, 8));
    // The sprite is 4 wide on a texture 8 wide, which forces a copy and so a read. At full width
    // the source itself would be returned and nothing would fail.
    auto sprite = std::make_shared<const engine::Sprite>("ghost", missing, engine::Rect{0, 0, 4, 4});
    EXPECT_EQ(EM::TextureFromSprite(sprite), nullptr);
    EXPECT_TRUE(harness.LogLines().Contains("TextureFromSprite: the pixels of ghost cannot be read"));
}

TEST(ExtentionMethodTest, ButtonColoursReplaceOneColourOfTheSet) {
    engine::testing::Harness harness;
    engine::Object* object = engine::Object::Create("button");
    auto* image = object->AddComponent<engine::Image>();
    auto* button = object->AddComponent<engine::Button>();
    // A copy, not a reference: the button's own set changes in the loop, and this one must keep
    // the starting colours.
    const engine::ColorBlock before = button->Colors();
    const engine::Color red(1.0f, 0.0f, 0.0f, 1.0f);

    // Pairs each setter with a pointer to the field it should change, so one loop can check them
    // all alike.
    struct Case {
        const char* name;
        void (*set)(engine::Selectable&, engine::Color);
        engine::Color engine::ColorBlock::*member;
    };
    const Case cases[] = {
        {"normal", &EM::SetNormalColor, &engine::ColorBlock::normal},
        {"highlighted", &EM::SetHighlightedColor, &engine::ColorBlock::highlighted},
        {"pressed", &EM::SetPressedColor, &engine::ColorBlock::pressed},
        {"disabled", &EM::SetDisabledColor, &engine::ColorBlock::disabled},
    };
    for (const auto& [name, set, member] : cases) {
        SCOPED_TRACE(name);
        // Restoring the original set first keeps the red of the previous case from showing up in
        // this one.
        button->SetColors(before);
        set(*button, red);
        engine::ColorBlock expected = before;
        expected.*member = red;
        const engine::ColorBlock& after = button->Colors();
        // All four colours are compared, so a setter that writes the wrong field, or resets the
        // others, fails as well.
        EXPECT_EQ(after.normal, expected.normal);
        EXPECT_EQ(after.highlighted, expected.highlighted);
        EXPECT_EQ(after.pressed, expected.pressed);
        EXPECT_EQ(after.disabled, expected.disabled);
    }

    // The set written back is the one the button tints its graphic with.
    button->SetColors(before);
    EM::SetNormalColor(*button, red);
    // The frame step gives the button the chance to apply its tint. It is in its normal state, so
    // the image takes the normal colour.
    harness.StepFrames(1);
    EXPECT_EQ(image->StateTint(), red);

    // No selected state to colour: nothing changes, and the caller is told.
    EM::SetSelectedColor(*button, engine::Color(0.0f, 0.0f, 1.0f, 1.0f));
    // Normal is still the red set just above, not the original colour, and the blue has reached
    // neither field checked here.
    EXPECT_EQ(button->Colors().normal, red);
    EXPECT_EQ(button->Colors().highlighted, before.highlighted);
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Warning, "buttons have no selected state"), 1u);
}

}  // namespace
