// Battle taps: which of the things under the finger takes a tap, and when a press counts as one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/world/Logic_Stage.h"
#include "battle/world/stage/StageTestWorld.h"
#include "battle/world/taps/TapsWorld.h"

namespace tapstest {
namespace {

class TapsTest : public TapsWorld {
protected:
    TapsTest() {
        stage = engine::Object::Create("stage")->AddComponent<stagetest::RecordingStage>();
        stage->state = StageBase::State::Play;
        Logic_Stage::In()->Init(stage);
    }
    ~TapsTest() override { Logic_Stage::In()->Init(nullptr); }

    stagetest::RecordingStage* stage = nullptr;
};

// What lies under the finger, in the order the physics reports it.
enum class Hit { clickable, tile };

struct HitCase {
    const char* name;
    std::vector<Hit> hits;
    bool tileAccepts;
    std::vector<std::string> rules;  // what reached the stage's input rules
    int clickableEnters;
};

TEST_F(TapsTest, TheFirstHitThatTakesTheTapEndsIt) {
    const HitCase cases[] = {
        {"clickable before tile", {Hit::clickable, Hit::tile}, true, {}, 1},
        {"tile plays the card", {Hit::tile, Hit::clickable}, true, {"tile"}, 0},
        {"refused tile, then clickable", {Hit::tile, Hit::clickable}, false, {"tile"}, 1},
        {"refused tile only", {Hit::tile}, false, {"tile", "empty"}, 0},
        {"nothing", {}, true, {"empty"}, 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const HitCase& c = cases[i];
        SCOPED_TRACE(c.name);
        InGame::Tile* tile = At(1 + static_cast<int32_t>(i), 2);
        const glm::vec2 point = Centre(tile);
        RecordingClickable* clickable = nullptr;
        for (Hit hit : c.hits) {
            if (hit == Hit::tile) {
                AddTapCollider(*tile->Owner());
            } else {
                engine::Object* object = engine::Object::Create("clickable");
                object->Tf().SetPosition(glm::vec3(point, 0.0f));
                clickable = object->AddComponent<RecordingClickable>();
                AddTapCollider(*object);
            }
        }
        input->calls.clear();
        input->acceptTiles = c.tileAccepts;
        input->TapAt(point);
        std::vector<std::string> expected;
        for (const std::string& call : c.rules)
            expected.push_back(call == "tile" ? "tile " + tile->coord.ToString() : call);
        EXPECT_EQ(input->calls, expected);
        EXPECT_EQ(clickable != nullptr ? clickable->enters : 0, c.clickableEnters);
    }
}

TEST_F(TapsTest, APressCountsOnlyOnAPlayingStageWithoutADrag) {
    InGame::Tile* tile = At(2, 2);
    AddTapCollider(*tile->Owner());
    const glm::vec2 empty = Centre(At(3, 3));  // a tile without a tap collider: nothing there

    PressAt(Centre(tile));
    EXPECT_EQ(input->calls, (std::vector<std::string>{"tile " + tile->coord.ToString()}));
    input->calls.clear();
    PressAt(empty);
    EXPECT_EQ(input->calls, (std::vector<std::string>{"empty"}));

    struct Gate {
        const char* name;
        std::function<void()> close;
        std::function<void()> open;
    };
    const Gate gates[] = {
        {"a card is dragged", [&] { hover->IsHovering = true; }, [&] { hover->IsHovering = false; }},
        {"the stage has ended", [&] { stage->state = StageBase::State::End; },
         [&] { stage->state = StageBase::State::Play; }},
        {"no stage", [&] { Logic_Stage::In()->Init(nullptr); }, [&] { Logic_Stage::In()->Init(stage); }},
        {"no camera", [&] { input->mainCam = nullptr; }, [&] { input->mainCam = camera; }},
    };
    for (const Gate& gate : gates) {
        SCOPED_TRACE(gate.name);
        gate.close();
        input->calls.clear();
        PressAt(Centre(tile));
        PressAt(empty);
        EXPECT_TRUE(input->calls.empty());
        gate.open();
    }
    // Moving the pointer without pressing is no tap.
    input->calls.clear();
    MoveTo(Centre(tile));
    MoveTo(empty);
    EXPECT_TRUE(input->calls.empty());
}

// The tile template carries its own tap box over the whole cell: a press anywhere in the cell,
// even near its corner, reaches the tile without any collider laid by the test.
TEST_F(TapsTest, ATemplateTileTakesAPressAnywhereInItsCell) {
    InGame::Tile* tile = At(3, 1);
    auto* box = tile->Owner()->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    box->SetEnabled(true);
    PressAt(Centre(tile) + glm::vec2(0.95f, -1.9f));
    EXPECT_EQ(input->calls, (std::vector<std::string>{"tile " + tile->coord.ToString()}));
}

}  // namespace
}  // namespace tapstest
