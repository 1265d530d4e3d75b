// A chapter stage's end through the real result popup: the stage end writes the save, the popup's
// close writes it once more, the buttons close it, and the lobby follows only then.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/hud/ManaController.h"
#include "battle/hud/Pop_StageResult.h"
#include "battle/hud/result/ResultTestWorld.h"
#include "battle/world/BattleLayout.h"
#include "battle/world/StageMan.h"
#include "battle/world/StageWorld.h"
#include "battle/world/TreasureRoom.h"
#include "battle/world/WaveController.h"
#include "data/rules/RuntimeCacheMan.h"

namespace {

// The chapter stage with the real result popup; no battle panel, and the scene changes recorded.
class EndingStage : public StageWorld {
public:
    // Scene requests collect here in call order instead of being carried out, so a test can tell
    // both whether the stage has left and that it left exactly once.
    std::vector<GameScene> scenes;
    UI::IUIHolder* OpenUI() override { return nullptr; }

protected:
    void ChangeScene(GameScene scene) override { scenes.push_back(scene); }
};

// Builds a stage by hand on top of the result world. The manager, mana and wave components share
// one scene object, and the stage gets its references to them before Init runs.
class StageEndResultTest : public resulttest::ResultWorld {
protected:
    static constexpr int kFrames = 1200;  // 20 s: more than the end sequence needs

    StageEndResultTest() {
        engine::Object* scene = engine::Object::Create("stage");
        stageMan = scene->AddComponent<StageMan>();
        stageMan->PrepareScene(BattleLayout::BuiltIn());
        stageMan->mode = StageMode::Chapter;
        auto* mana = scene->AddComponent<ManaController>();
        auto* waves = scene->AddComponent<WaveController>();
        stage = scene->AddComponent<EndingStage>();
        stage->manaCon = mana;
        stage->wave = waves;
        stageMan->stage = stage;
        stage->Init(WorldData{});
        auto* room = engine::Object::Create("room")->AddComponent<TreasureRoom>();
        room->kind = Unit::Kind::treasureRoom;
        room->maxTrCount = 3;
        room->trCount = 3;
        stage->treasureRoom = room;
        harness.StepFrames(2);
    }

    // Null until the popup has been opened, which lets the test use it as the condition of a
    // StepUntil wait.
    UI::Pop_StageResult* Result() const {
        return dynamic_cast<UI::Pop_StageResult*>(game->GetLastOpened(UIID::Pop_StageResult));
    }

    StageMan* stageMan = nullptr;
    EndingStage* stage = nullptr;
};

TEST_F(StageEndResultTest, TheEndWritesTheSaveAndTheCloseWritesItOnceMore) {
    const std::string id = UserDataMan::cacheData()->stageId;
    // The id has to be absent at the start; otherwise finding it after the stage end would prove
    // nothing about who wrote it.
    ASSERT_EQ(SavedFile().find(id), std::string::npos) << "the fixture's save already holds the stage";
    // These two keys are what the popup's close should hand over, checked below as
    // stageKeyGetCount.
    stage->data.GetKey(2);
    stage->GameOver(StageBase::WinState::Win);
    ASSERT_TRUE(harness.StepUntil(kFrames, [this] { return Result() != nullptr; }));
    UI::Pop_StageResult* popup = Result();
    EXPECT_NE(SavedFile().find(id), std::string::npos) << "the stage end did not write the clear";
    EXPECT_EQ(popup->data->stage.Get(), stage);

    // The new gold exists only in memory, so its digits reach the file with the next save and not
    // before. That makes any write from here on visible.
    const std::string whileOpen = MarkGold(7654321);
    ASSERT_TRUE(harness.StepUntil(kFrames, [popup] { return ShownButtons(*popup) >= 0; }));
    EXPECT_EQ(ShownButtons(*popup), UI::Pop_StageResult::kWinButtons);
    EXPECT_EQ(SavedFile().find(whileOpen), std::string::npos) << "written again while the popup was open";
    EXPECT_TRUE(stage->scenes.empty()) << "left before the result closed";

    // No frame is stepped between the click and the checks, so the save and the key hand-over must
    // both happen inside the click itself.
    popup->btnCloses.at(UI::Pop_StageResult::kWinButtons)->onClick.Invoke();
    EXPECT_NE(SavedFile().find(whileOpen), std::string::npos) << "the close did not write the save";
    EXPECT_EQ(RuntimeCacheMan::In()->stageKeyGetCount, 2);

    // A second, different value is needed because 7654321 is already in the file by now. If
    // 7654322 turned up after the scene change, the stage would have saved again on its way out.
    const std::string afterClose = MarkGold(7654322);
    ASSERT_TRUE(harness.StepUntil(kFrames, [this] { return !stage->scenes.empty(); }));
    EXPECT_EQ(stage->scenes, std::vector<GameScene>{GameScene::Lobby});
    EXPECT_EQ(SavedFile().find(afterClose), std::string::npos) << "the stage's finish wrote the save a third time";
}

}  // namespace
