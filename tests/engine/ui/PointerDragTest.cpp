// The order of pointer events through a press, a drag past the threshold and a drop.
#include <gtest/gtest.h>

#include "PointerRecorder.h"
#include "ViewFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventSystem.h"
#include "engine/ui/PointerEventTrigger.h"

namespace engine {
namespace {

const glm::vec2 kCard{270, 200};
const glm::vec2 kTrash{270, 700};

class PointerDragTest : public testing::ViewTest {
protected:
    PointerDragTest() {
        Canvas* canvas = MakeCanvas("Hud");
        card_ = MakeImage(canvas->Owner(), "card", {0, kCard.y * 2 - 960}, {160, 200})->Owner();
        trash_ = MakeImage(canvas->Owner(), "trash", {0, kTrash.y * 2 - 960}, {200, 200})->Owner();
        card_->AddComponent<testing::PointerRecorder>(&log_);
        trash_->AddComponent<testing::PointerRecorder>(&log_, false);
        // The ghost under the finger would hide the trash can unless it lets hits through.
        ghost_ = MakeImage(canvas->Owner(), "ghost", {0, 0}, {300, 300})->Owner();
        ghost_->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
        ghost_->AddComponent<testing::PointerRecorder>(&log_);
    }
    Object* card_;
    Object* trash_;
    Object* ghost_;
    std::vector<std::string> log_;
};

TEST_F(PointerDragTest, ADragPastTheThresholdDropsOnTheTargetBeforeItEnds) {
    MouseDown(kCard);
    EXPECT_EQ(log_, (std::vector<std::string>{"card:Enter", "card:Down", "card:InitDrag"}));
    log_.clear();

    MouseMove(kCard + glm::vec2(0, 6));  // inside the 10-pixel threshold
    EXPECT_TRUE(log_.empty());

    MouseMove(kCard + glm::vec2(0, 40));
    EXPECT_EQ(log_, (std::vector<std::string>{"card:BeginDrag", "card:Drag"}));
    log_.clear();

    ghost_->Tf().SetPosition(glm::vec3(kTrash, 0));  // the ghost follows the finger
    MouseMove(kTrash);
    EXPECT_EQ(log_, (std::vector<std::string>{"card:Exit", "trash:Enter", "card:Drag"}));
    log_.clear();

    MouseUp(kTrash);
    // The press ends on another object: no click; the drop comes before the end of the drag.
    EXPECT_EQ(log_, (std::vector<std::string>{"card:Up", "trash:Drop", "card:EndDrag"}));
    EXPECT_EQ(trash_->GetComponent<testing::PointerRecorder>()->dropFrom, "card");
}

TEST_F(PointerDragTest, APressThatStaysInsideTheThresholdIsAClick) {
    GetView().Pointer().SetDragThreshold(20);
    MouseDown(kCard);
    MouseMove(kCard + glm::vec2(12, 0));
    MouseUp(kCard + glm::vec2(12, 0));
    EXPECT_EQ(log_, (std::vector<std::string>{"card:Enter", "card:Down", "card:InitDrag", "card:Up",
                                              "card:Click"}));
}

TEST_F(PointerDragTest, APressThatTurnsIntoADragIsNotAClickEvenBackOnTheSameObject) {
    MouseDown(kCard);
    MouseMove(kCard + glm::vec2(0, 30));
    MouseUp(kCard);
    EXPECT_EQ(log_,
              (std::vector<std::string>{"card:Enter", "card:Down", "card:InitDrag", "card:BeginDrag",
                                        "card:Drag", "card:Drag", "card:Up", "card:Drop", "card:EndDrag"}));
}

TEST_F(PointerDragTest, TouchesExitWhenTheFingerLifts) {
    Queue(InputEvent::TouchDown(77, kCard));
    harness_.StepFrames(1);
    Queue(InputEvent::TouchUp(77, kCard));
    harness_.StepFrames(1);
    EXPECT_EQ(log_, (std::vector<std::string>{"card:Enter", "card:Down", "card:InitDrag", "card:Up",
                                              "card:Click", "card:Exit"}));
    // The finger's state stays readable through the frame it lifted in ("was that tap on UI?").
    EXPECT_TRUE(GetView().Pointer().IsPointerOverUI(0));
    harness_.StepFrames(1);
    EXPECT_EQ(GetView().Pointer().Pointer(0), nullptr);
}

TEST_F(PointerDragTest, TriggersTakeOnlyTheKindsTheyListenTo) {
    // A strip that listens to drags, holding a label that listens to clicks: drags go to the strip
    // through the label, taps to the label.
    Object* strip = MakeImage(card_->Parent(), "strip", {0, 600}, {1000, 200})->Owner();
    auto* stripTrigger = strip->AddComponent<PointerEventTrigger>();
    int drags = 0;
    stripTrigger->onBeginDrag.Add([&](PointerEventData&) { ++drags; });
    Object* label = MakeImage(strip, "label", {0, 0}, {200, 100})->Owner();
    auto* labelTrigger = label->AddComponent<PointerEventTrigger>();
    int clicks = 0;
    labelTrigger->onPointerClick.Add([&](PointerEventData&) { ++clicks; });

    const glm::vec2 at{270, 780};
    MouseDown(at);
    MouseMove(at + glm::vec2(30, 0));
    MouseUp(at + glm::vec2(30, 0));
    EXPECT_EQ(drags, 1);
    EXPECT_EQ(clicks, 0);
    Tap(at);
    EXPECT_EQ(drags, 1);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine
