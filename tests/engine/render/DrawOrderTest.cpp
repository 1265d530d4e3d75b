// The order draw commands come out in: sorting layers, orders, hierarchy and sorting groups, and
// canvases against world renderers and each other.
#include <gtest/gtest.h>

#include "../ui/ViewFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawSystem.h"
#include "engine/render/FrameComposer.h"
#include "engine/render/FrameSceneBuilder.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

// Builds small scenes of sprites and canvas images, composes each into a draw list and compares
// the order of its textured quads with a list of expected names. Every texture is named after its
// object, so the drawing order reads back as plain strings. The camera exists before a test adds
// anything. Order() builds the frame scene anew on each call, so a change made between two calls
// shows in the second.
class DrawOrderTest : public testing::ViewTest {
protected:
    DrawOrderTest() {
        Object* cameraObject = Object::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<Camera>()->SetOrthographicSize(8);
    }
    SpriteRenderer* MakeSprite(const std::string& name, Object* parent, const char* layer, int order) {
        Object* object = Object::Create(name, parent);
        auto* renderer = object->AddComponent<SpriteRenderer>();
        Bitmap bitmap(4, 4);
        bitmap.Fill(Color::White());
        // 4 pixels at 4 per unit make a one-unit square. No position is set here, so sprites
        // overlap and only the sorting rules separate them.
        renderer->SetSprite(Sprite::FromBitmap(name, std::move(bitmap), 4));
        renderer->SetSorting(layer, order);
        return renderer;
    }
    // Names of the textured commands in drawing order.
    std::vector<std::string> Order() {
        DrawList list;
        FrameComposer::Compose(FrameSceneBuilder::Build(), list);
        std::vector<std::string> names;
        for (const DrawCommand& c : list.Commands()) {
            // Commands without a texture have no name to report, which is why each image in the
            // canvas test gets a sprite of its own.
            if (c.kind == DrawCommand::Kind::Quad && c.texture) names.push_back(c.texture->Describe());
        }
        return names;
    }
};

TEST_F(DrawOrderTest, LayersThenOrdersThenHierarchy) {
    // monsterB is created before monsterA, so their tie on layer and order must be settled by
    // hierarchy, not by name.
    MakeSprite("monsterB", nullptr, "Monster", 0);
    MakeSprite("background", nullptr, "Background", 100);
    MakeSprite("monsterFront", nullptr, "Monster", 3);
    MakeSprite("monsterA", nullptr, "Monster", 0);
    MakeSprite("unknownLayer", nullptr, "NoSuchLayer", 0);  // counts as the first layer
    EXPECT_EQ(Order(), (std::vector<std::string>{"unknownLayer", "background", "monsterB", "monsterA",
                                                 "monsterFront"}));
}

TEST_F(DrawOrderTest, ASortingGroupKeepsItsRenderersTogether) {
    Object* unit = Object::Create("unit");
    auto* group = unit->AddComponent<SortingGroup>();
    // Seen from outside, the unit ranks by the group's layer. Its parts' Default layer and their
    // orders -1, 5 and 9 count only among themselves.
    group->SetSortingLayerName("Monster");
    MakeSprite("body", unit, "Default", 5);
    MakeSprite("head", unit, "Default", 9);
    MakeSprite("shadow", unit, "Default", -1);
    // Another monster between the parts' own orders still draws wholly before or after the group.
    MakeSprite("other", nullptr, "Monster", 0);
    EXPECT_EQ(Order(), (std::vector<std::string>{"shadow", "body", "head", "other"}));
}

TEST_F(DrawOrderTest, CanvasesDrawAfterTheWorldAndByTheirOwnLayers) {
    MakeSprite("world", nullptr, "ForeGround", 50);
    // The higher canvas is created first, so creation order alone would give the wrong result.
    Canvas* high = MakeCanvas("High", "UI_3");
    Canvas* low = MakeCanvas("Low", "UI_0");
    auto solid = [](const char* name) {
        Bitmap b(2, 2);
        b.Fill(Color::White());
        return Sprite::FromBitmap(name, std::move(b));
    };
    MakeImage(high->Owner(), "highImage", {0, 0}, {10, 10})->SetSprite(solid("highImage"));
    Image* first = MakeImage(low->Owner(), "lowFirst", {0, 0}, {10, 10});
    first->SetSprite(solid("lowFirst"));
    // A child draws right after its parent and before the parent's next sibling, so lowChild comes
    // ahead of lowSecond.
    MakeImage(first->Owner(), "lowChild", {0, 0}, {10, 10})->SetSprite(solid("lowChild"));
    MakeImage(low->Owner(), "lowSecond", {0, 0}, {10, 10})->SetSprite(solid("lowSecond"));
    EXPECT_EQ(Order(), (std::vector<std::string>{"world", "lowFirst", "lowChild", "lowSecond", "highImage"}));
    // Moving a canvas up a layer moves all of it.
    low->SetSortingLayerName("UI_6");
    EXPECT_EQ(Order(), (std::vector<std::string>{"world", "highImage", "lowFirst", "lowChild", "lowSecond"}));
}

TEST_F(DrawOrderTest, TheNullBackendSkipsDrawingAltogether) {
    MakeSprite("world", nullptr, "Default", 0);
    harness_.StepFrames(2);
    EXPECT_EQ(GetView().Drawing().LastList().Size(), 0u);
    EXPECT_FALSE(GetView().Backend().Draws());
}

}  // namespace
}  // namespace engine
