// Pointer hit tests: the top-most UI target by drawing order across canvases and layers, blocking
// and non-target images, canvas groups and masks, then world objects through the camera.
#include <gtest/gtest.h>

#include "PointerRecorder.h"
#include "ViewFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/WorldPicker.h"

namespace engine {
namespace {

// The screen is 540 x 960 and canvases are 1080 x 1920 units: a unit is half a pixel.
const glm::vec2 kCentre{270, 480};

class HitTestTest : public testing::ViewTest {
protected:
    std::string TopAt(glm::vec2 screen) {
        auto hit = GetView().Pointer().Raycast(screen);
        return hit && hit->object ? hit->object->Name() : "";
    }
};

TEST_F(HitTestTest, TheTopMostTargetWinsAcrossLayersOrdersAndSiblings) {
    // Created in the opposite order of how they stack: layers decide, not creation order.
    Canvas* top = MakeCanvas("Top", "UI_2");
    Canvas* low = MakeCanvas("Low", "UI_0");
    Canvas* lowOrder5 = MakeCanvas("LowOrder5", "UI_0", 5);
    MakeImage(top->Owner(), "topButton", {0, 0}, {200, 200});
    MakeImage(low->Owner(), "lowPanel", {0, 0}, {1000, 1000});
    MakeImage(lowOrder5->Owner(), "orderedPanel", {0, 300}, {1000, 200});
    // Siblings: the later one draws, and hits, over the earlier.
    MakeImage(low->Owner(), "lowLater", {0, -300}, {400, 200});

    EXPECT_EQ(TopAt(kCentre), "topButton");
    EXPECT_EQ(TopAt(kCentre + glm::vec2(0, 150)), "orderedPanel");  // 300 units up
    EXPECT_EQ(TopAt(kCentre + glm::vec2(0, -150)), "lowLater");
    EXPECT_EQ(TopAt(kCentre + glm::vec2(200, 0)), "lowPanel");
    EXPECT_EQ(TopAt({5, 5}), "");

    auto all = GetView().Pointer().RaycastAll(kCentre);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].object->Name(), "lowPanel");
}

TEST_F(HitTestTest, ABlockingFullScreenImageSwallowsTapsAndANonTargetImageDoesNot) {
    std::vector<std::string> log;
    Canvas* screen = MakeCanvas("Screen", "UI_0");
    Image* buttonImage = MakeImage(screen->Owner(), "button", {0, 0}, {300, 120});
    auto* button = buttonImage->Owner()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });

    // A decoration over everything that takes no hits.
    Canvas* overlay = MakeCanvas("Overlay", "UI_3");
    Image* decoration = MakeFullScreen(overlay->Owner(), "decoration", Color(1, 1, 1, 0.2f));
    decoration->SetRaycastTarget(false);
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);

    // An invisible full-screen blocker one layer above the button: taps go nowhere.
    Canvas* block = MakeCanvas("Block", "UI_1");
    Image* blocker = MakeFullScreen(block->Owner(), "blocker", Color(0, 0, 0, 0));
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(GetView().Pointer().IsPointerOverUI());

    // A group that does not block hits lets the tap through.
    blocker->Owner()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    Tap(kCentre);
    EXPECT_EQ(clicks, 2);

    // A group that is not interactable keeps the hit but stops the button.
    screen->Owner()->AddComponent<CanvasGroup>()->SetInteractable(false);
    Tap(kCentre);
    EXPECT_EQ(clicks, 2);
}

TEST_F(HitTestTest, MasksHideWhatTheyClipFromHits) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* viewport =
        MakeRect(canvas->Owner(), "viewport", glm::vec2(0.5f), glm::vec2(0.5f), {0, 0}, {400, 400});
    viewport->Owner()->AddComponent<RectMask>();
    // An item sticking out of the viewport to the right.
    MakeImage(viewport->Owner(), "item", {300, 0}, {400, 100});
    EXPECT_EQ(TopAt(kCentre + glm::vec2(75, 0)), "item");  // 150 units right: inside the mask
    EXPECT_EQ(TopAt(kCentre + glm::vec2(125, 0)), "");     // 250 units right: clipped
}

TEST_F(HitTestTest, ACutOutHoleLetsTapsThrough) {
    Canvas* screen = MakeCanvas("Screen", "UI_0");
    MakeImage(screen->Owner(), "target", {0, 0}, {200, 200});
    Canvas* focus = MakeCanvas("Focus", "UI_4");
    Image* dim = MakeFullScreen(focus->Owner(), "dim", Color(0, 0, 0, 0.6f));
    RectTransform* hole =
        MakeRect(focus->Owner(), "hole", glm::vec2(0.5f), glm::vec2(0.5f), {0, 0}, {240, 240});
    dim->SetCutOutHole(hole);
    EXPECT_EQ(TopAt(kCentre), "target");
    EXPECT_EQ(TopAt(kCentre + glm::vec2(0, 200)), "dim");
}

// Stands in for the physics query: one object covering a world rectangle.
class RectPicker : public WorldPicker {
public:
    Object* Pick(glm::vec2 p, uint32_t mask) override {
        ++calls;
        lastMask = mask;
        return (p.x >= -1 && p.x <= 1 && p.y >= -1 && p.y <= 1) ? target.Get() : nullptr;
    }
    Ref<Object> target;
    int calls = 0;
    uint32_t lastMask = 0;
};

TEST_F(HitTestTest, WorldObjectsArePickedThroughTheCameraWhenNoUiIsHit) {
    Object* cameraObject = Object::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetEventMask(0x0f);
    std::vector<std::string> log;
    Object* trap = Object::Create("trap");
    trap->AddComponent<testing::PointerRecorder>(&log, false);
    auto picker = std::make_shared<RectPicker>();
    picker->target = trap;
    GetView().Pointer().SetWorldPicker(picker);

    Tap(kCentre);
    EXPECT_EQ(log, (std::vector<std::string>{"trap:Enter", "trap:Down", "trap:Up", "trap:Click"}));
    EXPECT_FALSE(GetView().Pointer().IsPointerOverUI());
    EXPECT_EQ(picker->lastMask, 0x0fu);

    // A UI panel over the same point takes the hit first.
    Canvas* canvas = MakeCanvas("Hud");
    MakeImage(canvas->Owner(), "panel", {0, 0}, {300, 300});
    log.clear();
    Tap(kCentre);
    EXPECT_EQ(log, (std::vector<std::string>{"trap:Exit"}));
    EXPECT_TRUE(GetView().Pointer().IsPointerOverUI());
}

TEST_F(HitTestTest, ThePhysicsPickerFindsTheColliderUnderThePointer) {
    Object* cameraObject = Object::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<Camera>()->SetOrthographicSize(8);  // 60 pixels a unit
    Object* tile = Object::Create("tile");
    tile->Tf().SetPosition({2, 1, 0});
    tile->AddComponent<BoxCollider>(glm::vec2(1, 1));
    EXPECT_EQ(TopAt(kCentre + glm::vec2(120, 60)), "tile");
    EXPECT_EQ(TopAt(kCentre + glm::vec2(0, 60)), "");
}

}  // namespace
}  // namespace engine
