// Tools: numbers and texts, enum parsing with its checked forms, seeded shuffles, argument-list
// dictionaries and hierarchy helpers.
#include "foundation/Tools.h"

#include <gtest/gtest.h>

#include <any>
#include <array>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/testing/Harness.h"

namespace ToolsCases {
enum class AssetKind : int32_t { None = 0, Gold = 1, Diamond = 2, Key = 4 };
DEEPVAULT_ENUM_NAMES(AssetKind, None, Gold, Diamond, Key)
}  // namespace ToolsCases

namespace {

using ToolsCases::AssetKind;

TEST(ToolsTest, NumbersAndTexts) {
    EXPECT_TRUE(Tools::Approximately(1.0, 3.0, 2.0));
    EXPECT_FALSE(Tools::Approximately(1.0, 3.0, 1.999));
    EXPECT_TRUE(Tools::Approximately(2.5, 2.5, 0.0));
    EXPECT_FALSE(Tools::Approximately(2.5, 2.5000001, 0.0));
    EXPECT_EQ(Tools::ToMilliseconds(0.0015), 1);
    EXPECT_EQ(Tools::ToMilliseconds(-0.0015), -1);
    EXPECT_EQ(Tools::ToSeconds(1500), 1.5);
    EXPECT_EQ(Tools::RoundToInt(2.5), 3);
    EXPECT_EQ(Tools::RoundToInt(-2.5), -3);
    EXPECT_EQ(Tools::RoundToInt(2.49), 2);
    EXPECT_EQ(Tools::ToStringComma(1234567), "1,234,567");
    EXPECT_EQ(Tools::ToStringComma(-1000), "-1,000");
    EXPECT_EQ(Tools::ToStringSign(0), "0");
    EXPECT_EQ(Tools::ToStringSign(5), "+5");
    EXPECT_EQ(Tools::ToStringSign(-5), "-5");
    EXPECT_EQ(Tools::AddColorTag("hot", Tools::COLTAG_RED), "<color=red>hot</color>");
    EXPECT_EQ(Tools::PathCombine("a", "b/", "c"), "a/b/c");
    EXPECT_EQ(Tools::PathCombine("a", "/abs", "c"), "/abs/c");
    EXPECT_EQ(Tools::PathCombine("", "b"), "b");
}

TEST(ToolsTest, ToXorTwiceRestoresTheText) {
    const std::string text = "Deepvault 던전";
    const std::string scrambled = Tools::ToXOR(text, 0x5A);
    EXPECT_NE(scrambled, text);
    EXPECT_EQ(Tools::ToXOR(scrambled, 0x5A), text);
    EXPECT_THROW(Tools::ToXOR("a", 0x7FFFFFFF), std::invalid_argument);
    EXPECT_THROW(Tools::ToXOR("a", 0xD800), std::invalid_argument);  // a lone surrogate
}

TEST(ToolsTest, ToEnumByNameNumberAndList) {
    EXPECT_EQ(Tools::ToEnum<AssetKind>("Diamond"), AssetKind::Diamond);
    EXPECT_EQ(Tools::ToEnum<AssetKind>(" Gold "), AssetKind::Gold);
    EXPECT_EQ(Tools::ToEnum<AssetKind>("2"), AssetKind::Diamond);
    EXPECT_EQ(static_cast<int>(Tools::ToEnum<AssetKind>("9")), 9);  // a number needs no member
    EXPECT_EQ(Tools::ToEnum<AssetKind>("Gold, Key"), static_cast<AssetKind>(5));
    EXPECT_EQ(Tools::ToEnum<AssetKind>("-1"), static_cast<AssetKind>(-1));

    const char* bad[] = {"Ruby", "gold", "", "  ", "Gold,", "1x", "99999999999"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Tools::ToEnum<AssetKind>(text), std::invalid_argument);
        EXPECT_FALSE(Tools::TryToEnum<AssetKind>(text).has_value());
    }
    try {
        Tools::ToEnum<AssetKind>("Ruby");
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Requested value 'Ruby' was not found.");
    }
}

TEST(ToolsTest, ToEnumOrFallsBackWithALogLine) {
    engine::testing::Harness harness;
    EXPECT_EQ(Tools::ToEnumOr("Key", AssetKind::None, "save assets"), AssetKind::Key);
    EXPECT_EQ(Tools::ToEnumOr("Ruby", AssetKind::None, "save assets"), AssetKind::None);
    EXPECT_TRUE(
        harness.LogLines().Contains("[Check] save assets: unknown AssetKind name 'Ruby', using None"));
}

TEST(ToolsTest, RandomEnumDrawsMembers) {
    for (int i = 0; i < 20; ++i) {
        const AssetKind kind = Tools::RandomEnum<AssetKind>();
        EXPECT_TRUE(engine::IsEnumMember(kind));
    }
}

TEST(ToolsTest, ShuffleRepeatsForASeedAndShufflesInPlace) {
    std::vector<int> first = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::vector<int> second = first;
    const std::vector<int> sorted = first;
    std::vector<int>& returned = Tools::ShuffleArray(first, 1234);
    EXPECT_EQ(&returned, &first);
    Tools::ShuffleArray(second, 1234);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, sorted);
    std::vector<int> other = sorted;
    Tools::ShuffleArray(other, 4321);
    EXPECT_NE(other, first);
    std::vector<int> sortedBack = first;
    std::sort(sortedBack.begin(), sortedBack.end());
    EXPECT_EQ(sortedBack, sorted);

    std::vector<int> empty;
    std::vector<int> single = {7};
    EXPECT_TRUE(Tools::ShuffleArray(empty, 1).empty());
    EXPECT_EQ(Tools::ShuffleArray(single, 1), std::vector<int>{7});
}

TEST(ToolsTest, ArgumentListDictionaries) {
    engine::testing::Harness harness;
    EXPECT_FALSE(Tools::Hash("a", 1, "b").has_value());
    EXPECT_TRUE(harness.LogLines().Contains("Error: Hash requires an even number of arguments!"));
    EXPECT_FALSE(Tools::DicStr("a").has_value());
    EXPECT_TRUE(harness.LogLines().Contains("Error: Dic requires an even number of arguments!"));

    auto hash = Tools::Hash("gold", 10, AssetKind::Key, std::string("x"));
    ASSERT_TRUE(hash.has_value());
    EXPECT_EQ(std::any_cast<int>(hash->At("gold")), 10);
    EXPECT_EQ(std::any_cast<std::string>(hash->At("Key")), "x");

    auto typed = Tools::Dic<std::string, int>("a", 1, "b", 2);
    ASSERT_TRUE(typed.has_value());
    EXPECT_EQ(typed->At("b"), 2);
    auto texts = Tools::DicStr(1, true, "k", 2.5);
    ASSERT_TRUE(texts.has_value());
    EXPECT_EQ(texts->At("1"), "True");
    EXPECT_EQ(texts->At("k"), "2.5");
    EXPECT_THROW((Tools::Dic<std::string, int>("a", 1, "a", 2)), std::invalid_argument);
}

TEST(ToolsTest, FirstLastAndMasks) {
    EXPECT_EQ(Tools::First(std::vector<int>{4, 5}), 4);
    EXPECT_EQ(Tools::First(std::vector<int>{}), 0);
    EXPECT_EQ(Tools::Last(std::vector<int>{4, 5}), 5);
    EXPECT_EQ(Tools::Last(std::vector<int>{}), 0);
    EXPECT_EQ(Tools::MaskZ({1, 2, 3}, 9), glm::vec3(1, 2, 9));
    EXPECT_EQ(Tools::MaskXZ({1, 2, 3}, 7, 9), glm::vec3(7, 2, 9));
    EXPECT_EQ(Tools::MaskAlpha(engine::Color(0.1f, 0.2f, 0.3f, 1.0f), 0.5f).a, 0.5f);
}

TEST(ToolsTest, HierarchyHelpers) {
    engine::testing::Harness harness;
    engine::Object* canvas = engine::Object::Create("Canvas");
    canvas->SetTag("Canvas");
    engine::Object* panel = engine::Object::Create("Panel", canvas);
    engine::Object* other = engine::Object::Create("Other", canvas);
    engine::Object* card = engine::Object::Create("Card", panel);
    engine::Object::Create("Card2", panel);
    engine::Object* canvasFront = engine::Object::Create("Front", nullptr);

    EXPECT_EQ(Tools::GetFullPath(*card), "Canvas/Panel/Card");
    EXPECT_EQ(Tools::GetFullPath(*canvas), "Canvas");
    EXPECT_EQ(Tools::GetHierarchy(card), "Canvas\\Panel\\Card");
    EXPECT_EQ(Tools::GetHierarchy(nullptr), "");
    EXPECT_EQ(Tools::GetRoot(*card), canvas);

    Tools::BringToFront(*card);
    EXPECT_EQ(card->SiblingIndex(), 1);
    EXPECT_EQ(panel->SiblingIndex(), 1);   // moved in front of Other
    EXPECT_EQ(canvas->SiblingIndex(), 0);  // the canvas itself stays
    (void)canvasFront;

    // Sibling at index 2 of 3 children: the target gets 1.
    engine::Object* list = engine::Object::Create("List");
    engine::Object* c0 = engine::Object::Create("c0", list);
    engine::Object::Create("c1", list);
    engine::Object* c2 = engine::Object::Create("c2", list);
    Tools::BringBackOfSibling(*c2, *c0);
    EXPECT_EQ(c0->SiblingIndex(), 1);
    engine::Object* lone = engine::Object::Create("lone");
    engine::Object* only = engine::Object::Create("only", lone);
    Tools::BringBackOfSibling(*only, *only);
    EXPECT_EQ(only->SiblingIndex(), 0);

    Tools::MoveToLayer(*canvas, 5);
    EXPECT_EQ(card->Layer(), 5);
    EXPECT_EQ(other->Layer(), 5);

    engine::Object* prefab = engine::Object::Create("Fx");
    prefab->Tf().SetPosition({5, 5, 0});
    engine::Object* child = Tools::AddChild(panel, *prefab);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->Parent(), panel);
    EXPECT_EQ(child->Tf().LocalPosition(), glm::vec3(0));
    EXPECT_EQ(child->Layer(), 5);
    EXPECT_EQ(Tools::FindActive<engine::Component>().size(), 0u);
}

// Stand-ins with the drawing interfaces the helpers use.
struct FakeImage {
    engine::Color color{0.2f, 0.4f, 0.6f, 1.0f};
    engine::Color GetColor() const { return color; }
    void SetColor(engine::Color value) { color = value; }
};
struct FakeRenderer : engine::Component {};
struct FakeRect {
    std::array<glm::vec3, 4> WorldCorners() const { return {{{0, 0, 0}, {0, 2, 0}, {4, 2, 0}, {4, 0, 0}}}; }
};
struct FakeCamera {
    glm::vec3 scale{1.0f};
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const { return world * 100.0f; }
    glm::vec3 WorldToViewportPoint(glm::vec3 world) const { return world * scale; }
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const { return viewport * scale; }
};

TEST(ToolsTest, DrawingAndPlacementHelpers) {
    engine::testing::Harness harness;
    FakeImage image;
    Tools::SetAlpha(image, 0.25f);
    EXPECT_EQ(image.color.a, 0.25f);
    EXPECT_EQ(image.color.g, 0.4f);

    engine::Object* root = engine::Object::Create("unit");
    auto* own = root->AddComponent<FakeRenderer>();
    engine::Object* hidden = engine::Object::Create("hidden", root);
    auto* inactive = hidden->AddComponent<FakeRenderer>();
    hidden->SetActive(false);
    Tools::SetRenderOff<FakeRenderer>(*root, true);
    EXPECT_FALSE(own->Enabled());
    EXPECT_TRUE(inactive->Enabled());  // inactive descendants are left alone
    Tools::SetRenderOff<FakeRenderer>(*root, false);
    EXPECT_TRUE(own->Enabled());

    glm::vec3 corners[4];
    Tools::CalcCornerOnScreen(FakeCamera{}, FakeRect{}, corners, 2.0f);
    EXPECT_EQ(corners[0], glm::vec3(0, 0, 0));
    EXPECT_EQ(corners[1], glm::vec3(0, 100, 0));
    EXPECT_EQ(corners[2], glm::vec3(200, 100, 0));

    engine::Object* focus = engine::Object::Create("focus");
    FakeCamera main{glm::vec3(1.0f)};
    FakeCamera ui{glm::vec3(10.0f)};
    // Viewport 0.25 / 0.35 -> UI world 2.5 / 3.5: halves go to the even unit.
    Tools::WorldToScreen(main, ui, focus->Tf(), {0.25f, 0.35f, 0.7f});
    EXPECT_EQ(focus->Tf().LocalPosition(), glm::vec3(2.0f, 4.0f, 0.0f));
}

}  // namespace
