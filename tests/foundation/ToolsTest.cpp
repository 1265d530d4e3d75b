// Tools: numbers and texts, enum parsing with its checked forms, seeded shuffles, argument-list
// dictionaries, hierarchy helpers, alpha and renderer switches, and world, screen and UI placement.
#include "foundation/Tools.h"

#include <gtest/gtest.h>

#include <any>
#include <array>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/View.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace ToolsCases {
// Exercises the Tools helpers, from plain number, text and enum functions to ones that change
// engine objects. Pure functions are called directly, while tests that read log lines or create
// objects first build a harness and keep it alive throughout. The placement tests share a fixture
// with a fixed view, so that pixel and unit conversions give exact results. This enum serves the
// parsing, random and dictionary tests: its values leave out 3, so a number in range need not be a
// member, and Gold with Key makes 5, which has no name.
enum class AssetKind : int32_t { None = 0, Gold = 1, Diamond = 2, Key = 4 };
DEEPVAULT_ENUM_NAMES(AssetKind, None, Gold, Diamond, Key)
}  // namespace ToolsCases

namespace {

using ToolsCases::AssetKind;

TEST(ToolsTest, NumbersAndTexts) {
    // The tolerance is inclusive: a difference of 2 passes with 2.0 and fails with 1.999.
    EXPECT_TRUE(Tools::Approximately(1.0, 3.0, 2.0));
    EXPECT_FALSE(Tools::Approximately(1.0, 3.0, 1.999));
    EXPECT_TRUE(Tools::Approximately(2.5, 2.5, 0.0));
    // With zero tolerance only equal values pass.
    EXPECT_FALSE(Tools::Approximately(2.5, 2.5000001, 0.0));
    // 1.5 ms are cut towards zero, on the negative side too.
    EXPECT_EQ(Tools::ToMilliseconds(0.0015), 1);
    EXPECT_EQ(Tools::ToMilliseconds(-0.0015), -1);
    EXPECT_EQ(Tools::ToSeconds(1500), 1.5);
    // Halves go away from zero, unlike the placement helper tested at the end, which rounds them
    // to the even number.
    EXPECT_EQ(Tools::RoundToInt(2.5), 3);
    EXPECT_EQ(Tools::RoundToInt(-2.5), -3);
    EXPECT_EQ(Tools::RoundToInt(2.49), 2);
    EXPECT_EQ(Tools::ToStringComma(1234567), "1,234,567");
    EXPECT_EQ(Tools::ToStringComma(-1000), "-1,000");
    // Zero gets no sign; only positive numbers gain a plus.
    EXPECT_EQ(Tools::ToStringSign(0), "0");
    EXPECT_EQ(Tools::ToStringSign(5), "+5");
    EXPECT_EQ(Tools::ToStringSign(-5), "-5");
    EXPECT_EQ(Tools::AddColorTag("hot", Tools::COLTAG_RED), "<color=red>hot</color>");
    // A separator is added only where the part before does not already end in one.
    EXPECT_EQ(Tools::PathCombine("a", "b/", "c"), "a/b/c");
    // An absolute part discards everything before it.
    EXPECT_EQ(Tools::PathCombine("a", "/abs", "c"), "/abs/c");
    EXPECT_EQ(Tools::PathCombine("", "b"), "b");
}

TEST(ToolsTest, ToXorTwiceRestoresTheText) {
    // The Korean letters make sure that characters of several bytes survive as well.
    const std::string text = "Deepvault 던전";
    const std::string scrambled = Tools::ToXOR(text, 0x5A);
    EXPECT_NE(scrambled, text);
    EXPECT_EQ(Tools::ToXOR(scrambled, 0x5A), text);
    // The result would lie beyond the last Unicode code point, 0x10FFFF, so it has no UTF-8 form.
    EXPECT_THROW(Tools::ToXOR("a", 0x7FFFFFFF), std::invalid_argument);
    // 0x61 xor 0xD800 is 0xD861, inside the surrogate range, which UTF-8 cannot hold either.
    EXPECT_THROW(Tools::ToXOR("a", 0xD800), std::invalid_argument);  // a lone surrogate
}

TEST(ToolsTest, ToEnumByNameNumberAndList) {
    EXPECT_EQ(Tools::ToEnum<AssetKind>("Diamond"), AssetKind::Diamond);
    // Spaces around a name are ignored.
    EXPECT_EQ(Tools::ToEnum<AssetKind>(" Gold "), AssetKind::Gold);
    EXPECT_EQ(Tools::ToEnum<AssetKind>("2"), AssetKind::Diamond);
    EXPECT_EQ(static_cast<int>(Tools::ToEnum<AssetKind>("9")), 9);  // a number needs no member
    // Names in a list are combined by their bits: 1 | 4 = 5, although no member has that value.
    EXPECT_EQ(Tools::ToEnum<AssetKind>("Gold, Key"), static_cast<AssetKind>(5));
    EXPECT_EQ(Tools::ToEnum<AssetKind>("-1"), static_cast<AssetKind>(-1));

    // Unknown name, wrong case, nothing, only spaces, an empty list entry, digits followed by a
    // letter, and a number too large for the enum's 32 bits. The throwing and the optional form
    // must agree on each.
    const char* bad[] = {"Ruby", "gold", "", "  ", "Gold,", "1x", "99999999999"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Tools::ToEnum<AssetKind>(text), std::invalid_argument);
        EXPECT_FALSE(Tools::TryToEnum<AssetKind>(text).has_value());
    }
    // EXPECT_THROW checks only the type, so the message is caught by hand. That something is
    // thrown for this name is already established by the loop above.
    try {
        Tools::ToEnum<AssetKind>("Ruby");
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Requested value 'Ruby' was not found.");
    }
}

TEST(ToolsTest, ToEnumOrFallsBackWithALogLine) {
    engine::testing::Harness harness;
    EXPECT_EQ(Tools::ToEnumOr("Key", AssetKind::None, "save assets"), AssetKind::Key);
    // The fallback is returned without an exception; the log line names the caller's context, the
    // enum and the text.
    EXPECT_EQ(Tools::ToEnumOr("Ruby", AssetKind::None, "save assets"), AssetKind::None);
    EXPECT_TRUE(
        harness.LogLines().Contains("[Check] save assets: unknown AssetKind name 'Ruby', using None"));
}

TEST(ToolsTest, RandomEnumDrawsMembers) {
    for (int i = 0; i < 20; ++i) {
        const AssetKind kind = Tools::RandomEnum<AssetKind>();
        // A draw from the numeric range 0 to 4 could hit 3, which is no member.
        EXPECT_TRUE(engine::IsEnumMember(kind));
    }
}

TEST(ToolsTest, ShuffleRepeatsForASeedAndShufflesInPlace) {
    std::vector<int> first = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::vector<int> second = first;
    const std::vector<int> sorted = first;
    std::vector<int>& returned = Tools::ShuffleArray(first, 1234);
    // The same vector comes back, not a copy, so calls can be chained.
    EXPECT_EQ(&returned, &first);
    Tools::ShuffleArray(second, 1234);
    EXPECT_EQ(first, second);
    // Holds for this seed and length; a shuffle may in principle leave the order as it was, so
    // another seed needs a new look at this line and the one for 4321.
    EXPECT_NE(first, sorted);
    std::vector<int> other = sorted;
    Tools::ShuffleArray(other, 4321);
    EXPECT_NE(other, first);
    // Sorting the result back shows that nothing was lost or doubled.
    std::vector<int> sortedBack = first;
    std::sort(sortedBack.begin(), sortedBack.end());
    EXPECT_EQ(sortedBack, sorted);

    // With fewer than two elements there is nothing to swap, and the call must simply return.
    std::vector<int> empty;
    std::vector<int> single = {7};
    EXPECT_TRUE(Tools::ShuffleArray(empty, 1).empty());
    EXPECT_EQ(Tools::ShuffleArray(single, 1), std::vector<int>{7});
}

TEST(ToolsTest, ArgumentListDictionaries) {
    engine::testing::Harness harness;
    // Arguments are read as key and value in turn; an odd count leaves a key without a value,
    // which gives no dictionary and a log line.
    EXPECT_FALSE(Tools::Hash("a", 1, "b").has_value());
    EXPECT_TRUE(harness.LogLines().Contains("Error: Hash requires an even number of arguments!"));
    EXPECT_FALSE(Tools::DicStr("a").has_value());
    EXPECT_TRUE(harness.LogLines().Contains("Error: Dic requires an even number of arguments!"));

    // An enum key is stored under its member name. The text is passed as std::string because
    // any_cast needs the exact stored type.
    auto hash = Tools::Hash("gold", 10, AssetKind::Key, std::string("x"));
    ASSERT_TRUE(hash.has_value());
    EXPECT_EQ(std::any_cast<int>(hash->At("gold")), 10);
    EXPECT_EQ(std::any_cast<std::string>(hash->At("Key")), "x");

    auto typed = Tools::Dic<std::string, int>("a", 1, "b", 2);
    ASSERT_TRUE(typed.has_value());
    EXPECT_EQ(typed->At("b"), 2);
    // Keys and values both become text; a bool is written with a capital letter.
    auto texts = Tools::DicStr(1, true, "k", 2.5);
    ASSERT_TRUE(texts.has_value());
    EXPECT_EQ(texts->At("1"), "True");
    EXPECT_EQ(texts->At("k"), "2.5");
    // A repeated key throws, unlike an odd count. The extra parentheses keep the macro from
    // splitting the call at the template's comma.
    EXPECT_THROW((Tools::Dic<std::string, int>("a", 1, "a", 2)), std::invalid_argument);
}

TEST(ToolsTest, FirstLastAndMasks) {
    EXPECT_EQ(Tools::First(std::vector<int>{4, 5}), 4);
    // An empty list gives the type's default, which cannot be told from a stored 0.
    EXPECT_EQ(Tools::First(std::vector<int>{}), 0);
    EXPECT_EQ(Tools::Last(std::vector<int>{4, 5}), 5);
    EXPECT_EQ(Tools::Last(std::vector<int>{}), 0);
    EXPECT_EQ(Tools::MaskZ({1, 2, 3}, 9), glm::vec3(1, 2, 9));
    // Only the named axes are replaced; y stays 2.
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
    // A second root after Canvas: without it the canvas would have index 0 whether or not it had
    // been moved.
    engine::Object* canvasFront = engine::Object::Create("Front", nullptr);

    EXPECT_EQ(Tools::GetFullPath(*card), "Canvas/Panel/Card");
    EXPECT_EQ(Tools::GetFullPath(*canvas), "Canvas");
    EXPECT_EQ(Tools::GetFullPath(card->Tf()), "Canvas/Panel/Card");
    // The same path joined with backslashes, and the form that accepts null.
    EXPECT_EQ(Tools::GetHierarchy(card), "Canvas\\Panel\\Card");
    EXPECT_EQ(Tools::GetHierarchy(nullptr), "");
    EXPECT_EQ(Tools::GetRoot(*card), canvas);

    // Moves the object last among its siblings, then does the same for its parent, and stops short
    // of the canvas.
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
    // The target goes to the sibling's index minus one, which leaves the order c1, c0, c2.
    Tools::BringBackOfSibling(*c2, *c0);
    EXPECT_EQ(c0->SiblingIndex(), 1);
    engine::Object* lone = engine::Object::Create("lone");
    engine::Object* only = engine::Object::Create("only", lone);
    // At index 0 the subtraction would give -1; the index stays at 0.
    Tools::BringBackOfSibling(*only, *only);
    EXPECT_EQ(only->SiblingIndex(), 0);

    // The layer reaches all descendants, and the child added below depends on it.
    Tools::MoveToLayer(*canvas, 5);
    EXPECT_EQ(card->Layer(), 5);
    EXPECT_EQ(other->Layer(), 5);

    engine::Object* prefab = engine::Object::Create("Fx");
    // An offset other than zero, so the test can see that AddChild resets the local position
    // instead of keeping the prefab's.
    prefab->Tf().SetPosition({5, 5, 0});
    engine::Object* child = Tools::AddChild(panel, *prefab);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->Parent(), panel);
    EXPECT_EQ(child->Tf().LocalPosition(), glm::vec3(0));
    // Taken from the parent, which was moved to layer 5 above.
    EXPECT_EQ(child->Layer(), 5);
    // No component was added in this test, so there is none to find.
    EXPECT_EQ(Tools::FindActive<engine::Component>().size(), 0u);
}

TEST(ToolsTest, AlphaAndRendererSwitches) {
    engine::testing::Harness harness;
    engine::Object* card = engine::Object::Create("card");
    auto* image = card->AddComponent<engine::Image>();
    image->SetColor(engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
    Tools::SetAlpha(*image, 0.25f);
    EXPECT_EQ(image->GetColor(), engine::Color(0.2f, 0.4f, 0.6f, 0.25f));

    engine::Object* unit = engine::Object::Create("unit");
    auto* body = unit->AddComponent<engine::SpriteRenderer>();
    engine::Object* beam = engine::Object::Create("beam", unit);
    auto* line = beam->AddComponent<engine::LineRenderer>();
    engine::Object* hidden = engine::Object::Create("hidden", unit);
    auto* inactive = hidden->AddComponent<engine::SpriteRenderer>();
    // Deactivated before the switch, to show that only active descendants are touched.
    hidden->SetActive(false);
    engine::Object* label = engine::Object::Create("label", unit);
    auto* ui = label->AddComponent<engine::Image>();  // a UI graphic is no renderer

    // True means off: the flag turns rendering off, so it is the opposite of the renderers'
    // enabled state.
    Tools::SetRenderOff(*unit, true);
    EXPECT_FALSE(body->Enabled());
    EXPECT_FALSE(line->Enabled());
    EXPECT_TRUE(inactive->Enabled());  // inactive descendants are left alone
    EXPECT_TRUE(ui->Enabled());
    Tools::SetRenderOff(*unit, false);
    EXPECT_TRUE(body->Enabled());
    EXPECT_TRUE(line->Enabled());
}

// A view of 512 x 1024 pixels, and cameras of half-height 4 units (128 pixels a unit): the
// conversions below then stay exact in binary floating point.
class ToolsPlacementTest : public ::testing::Test {
protected:
    static engine::testing::HarnessOptions WithView() {
        engine::ViewOptions view;
        view.width = 512;
        view.height = 1024;
        view.spriteFolder = engine::testing::FixturesDir() / "render" / "no-atlases";
        return engine::testing::HarnessOptions{.view = view};
    }
    // The half-height of 4 units spreads 1024 pixels over 8 units, which is where the 128 pixels a
    // unit come from. Only a camera given the MainCamera tag is found as the main camera.
    static engine::Camera* MakeCamera(const char* name, glm::vec3 position, const char* tag = nullptr) {
        engine::Object* object = engine::Object::Create(name);
        if (tag != nullptr) object->SetTag(tag);
        object->Tf().SetPosition(position);
        auto* camera = object->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(4.0f);
        return camera;
    }
    // A root canvas whose units are screen pixels times two (scale factor 0.5).
    static engine::Canvas* MakeCanvas(engine::Camera* camera) {
        engine::Object* object = engine::Object::Create("Canvas");
        auto* canvas = object->AddComponent<engine::Canvas>();
        canvas->SetScaleMode(engine::CanvasScaleMode::ConstantPixelSize);
        canvas->SetConstantScaleFactor(0.5f);
        // Without a camera the canvas keeps its initial render mode, and the tests treat it as an
        // overlay.
        if (camera != nullptr) {
            canvas->SetRenderMode(engine::CanvasRenderMode::ScreenSpaceCamera);
            canvas->SetWorldCamera(camera);
        }
        // These tests step no frame, so the root's size and scale are brought up to date here,
        // after the settings they depend on.
        canvas->UpdateRoot();
        return canvas;
    }

    engine::testing::Harness harness{WithView()};
};

TEST_F(ToolsPlacementTest, CornersOnScreenByTheUiCamera) {
    engine::Camera* ui = MakeCamera("UICamera", {0.0f, 0.0f, 0.0f});
    engine::Object* object = engine::Object::Create("slot");
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({2.0f, 1.0f});
    object->Tf().SetPosition({1.0f, 0.5f, 0.0f});  // corners (0, 0) to (2, 1)

    // Screen point of a world point: the centre (256, 512) plus 128 pixels a unit; then halved.
    glm::vec3 corners[4];
    // The last argument divides the screen point: the corner (2, 1) lies at pixel (512, 640) and
    // becomes (256, 320). The order runs from bottom left over top left and top right to bottom
    // right.
    Tools::CalcCornerOnScreen(ui, *rect, corners, 2.0f);
    const glm::vec3 expected[4] = {{128, 256, 0}, {128, 320, 0}, {256, 320, 0}, {256, 256, 0}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(corners[i], expected[i]);
    }
    // An overlay's world is the screen.
    Tools::CalcCornerOnScreen(nullptr, *rect, corners, 0.5f);
    EXPECT_EQ(corners[0], glm::vec3(0, 0, 0));
    EXPECT_EQ(corners[2], glm::vec3(4, 2, 0));
}

TEST_F(ToolsPlacementTest, ScreenToWorldByTheMainCamera) {
    // With no main camera the point comes back unchanged, with one warning.
    EXPECT_EQ(Tools::ScreenToWorld({256, 640, 0}), glm::vec3(256, 640, 0));
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Warning, "there is no main camera"), 1u);
    MakeCamera("Main", {3.0f, 0.0f, 0.0f}, "MainCamera");
    // Pixel 640 is 128 above the centre, one unit; the centre column gives the camera's own x of
    // 3.
    EXPECT_EQ(Tools::ScreenToWorld({256, 640, 0}), glm::vec3(3, 1, 0));
}

TEST_F(ToolsPlacementTest, WorldPointAsALocalPointOfAnOverlayRoot) {
    engine::Canvas* canvas = MakeCanvas(nullptr);
    auto* root = canvas->Owner()->GetComponent<engine::RectTransform>();
    engine::Object* marker = engine::Object::Create("marker");
    marker->Tf().SetPosition({356.0f, 562.0f, 5.0f});  // 100 and 50 pixels from the centre
    // 100 and 50 pixels divided by the scale factor 0.5 are 200 and 100 canvas units. The marker's
    // depth of 5 is dropped.
    EXPECT_EQ(Tools::WorldToScreen(marker->Tf(), *root, nullptr), glm::vec3(200, 100, 0));
}

TEST_F(ToolsPlacementTest, WorldPointAsALocalPointThroughACamera) {
    // Placed away from the origin, so a conversion that ignored the camera's position would show.
    engine::Camera* camera = MakeCamera("UICamera", {100.0f, 0.0f, 0.0f});
    engine::Canvas* canvas = MakeCanvas(camera);
    auto* root = canvas->Owner()->GetComponent<engine::RectTransform>();
    engine::Object* panel = engine::Object::Create("panel", canvas->Owner());
    auto* panelRect = panel->AddComponent<engine::RectTransform>();
    panelRect->SetAnchoredPosition({64.0f, -128.0f});
    engine::Object* marker = engine::Object::Create("marker");
    marker->Tf().SetPosition({101.0f, 2.0f, 0.0f});

    // One unit is 128 pixels, one canvas unit half a pixel: 256 canvas units a world unit.
    EXPECT_EQ(Tools::WorldToScreen(marker->Tf(), *root, camera), glm::vec3(256, 512, 0));
    // Relative to the panel's own position: 256 - 64 = 192 and 512 + 128 = 640.
    EXPECT_EQ(Tools::WorldToScreen(marker->Tf(), *panelRect, camera), glm::vec3(192, 640, 0));
    // The same as the engine's own conversion through the canvas's camera.
    const glm::vec2 screen(camera->WorldToScreenPoint(marker->Tf().Position()));
    // Takes no camera argument, so agreement shows that passing the canvas's camera by hand gives
    // the same point.
    const auto local = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*panelRect, screen);
    ASSERT_TRUE(local.has_value());
    EXPECT_EQ(glm::vec2(Tools::WorldToScreen(marker->Tf(), *panelRect, camera)), *local);
}

TEST_F(ToolsPlacementTest, PlacesAUiTransformOverAWorldPosition) {
    engine::Camera* main = MakeCamera("Main", {10.0f, 0.0f, 0.0f}, "MainCamera");
    engine::Camera* ui = MakeCamera("UICamera", {0.0f, 0.0f, 0.0f});
    engine::Object* layer = engine::Object::Create("layer");
    // One world unit is 64 local units for the focus, so positions can be checked on whole units
    // and on exact halves.
    layer->Tf().SetLocalScale(glm::vec3(1.0f / 64.0f));
    engine::Object* focus = engine::Object::Create("focus", layer);

    struct Case {
        glm::vec3 target;  // world, seen by the main camera
        glm::vec3 local;   // the focus's local position after
    };
    // The target is 1 and 0.25 units from the main camera's centre. Both cameras show the same
    // height, so the UI camera places it at the same offset, times 64: 64 and 16. The depth of 7
    // is dropped. In the last case -2.5 goes to -2 and -0.5 to -0, which compares equal to 0.
    const Case cases[] = {
        {{11.0f, 0.25f, 7.0f}, {64, 16, 0}},
        // 2.5 and 3.5 units: halves go to the even unit.
        {{10.0f + 2.5f / 64.0f, 3.5f / 64.0f, 0.0f}, {2, 4, 0}},
        {{10.0f - 2.5f / 64.0f, -0.5f / 64.0f, 0.0f}, {-2, -0, 0}},
    };
    // The same focus is used throughout, so each result must depend on the target alone and not on
    // where the previous case left it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.local.x);
        Tools::WorldToScreen(*main, *ui, focus->Tf(), c.target);
        EXPECT_EQ(focus->Tf().LocalPosition(), c.local);
    }
}

}  // namespace
