// The chapter stage tests' world: a headless chapter stage (the real StageWorld and WaveController)
// over the shipped tables and a live save whose current stage is a normal stage, a treasure room
// the test fills, recorders for the result popup, the scene changes, the analytics report and the
// stage events. Monsters and treasures are stand-ins registered on the stage.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/hud/ManaController.h"
#include "battle/hud/Pop_StageResult.h"
#include "battle/world/BattleLayout.h"
#include "battle/world/GTimer.h"
#include "battle/world/StageMan.h"
#include "battle/world/StageWorld.h"
#include "battle/world/Treasure.h"
#include "battle/world/TreasureRoom.h"
#include "battle/world/WaveController.h"
#include "battle/world/units/UnitDoubles.h"
#include "data/save/LocalData.h"
#include "data/save/UserDataMan.h"
#include "data/tables/Constant.h"
#include "data/tables/Stage.h"
#include "data/tables/TableMan.h"
#include "engine/core/Object.h"
#include "engine/io/SaveFileStore.h"
#include "engine/testing/Harness.h"
#include "support/GameWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/DevelopeCommon/Broadcaster.h"
#include "services/LogMan.h"
#include "ui/UICanvas.h"
#include "ui/UIObject.h"

namespace chaptertest {

// The chapter stage with its popups and scene changes recorded: each popup is a bare screen object
// the test closes itself, or none when the test says it does not open.
class TestStage : public StageWorld {
public:
    std::vector<std::shared_ptr<UI::Pop_StageResult::Data>> results;
    std::vector<engine::Ref<UIObject>> resultPopups;
    std::vector<GameScene> scenes;
    bool resultOpens = true;
    std::vector<int32_t> pickLevels;
    std::vector<engine::Ref<UIObject>> picks;

    UI::IUIHolder* OpenUI() override { return nullptr; }

protected:
    UIObject* OpenStageResult(const std::shared_ptr<UI::Pop_StageResult::Data>& record) override {
        results.push_back(record);
        if (!resultOpens) return nullptr;
        auto* popup = engine::Object::Create("Pop_StageResult")->AddComponent<UIObject>();
        resultPopups.emplace_back(popup);
        return popup;
    }
    UIObject* OpenSelectSkill(int32_t lv) override {
        pickLevels.push_back(lv);
        auto* popup = engine::Object::Create("Pop_SelectSkill")->AddComponent<UIObject>();
        picks.emplace_back(popup);
        return popup;
    }
    void ChangeScene(GameScene scene) override { scenes.push_back(scene); }
};

struct StageReport {
    std::string stageId;
    int32_t winState = 0;
    int32_t star = 0;
};

class RecordingLogMan : public LogMan {
public:
    void SendStageResult(const std::string& stageId, int32_t /*waveNo*/, int32_t winState,
                         int32_t star) override {
        reports.push_back({stageId, winState, star});
    }
    std::vector<StageReport> reports;
};

inline engine::testing::HarnessOptions SixteenthSecondFrames() {
    engine::testing::HarnessOptions options;
    options.step = 0.0625;
    return options;
}

class ChapterWorld : public gametest::GameWorld<gametest::ShippedTables, gametest::ScopedSave> {
protected:
    static constexpr int kFrames = 400;  // 25 s of game time: more than any end sequence needs

    ChapterWorld() : GameWorld(SixteenthSecondFrames()) {
        SelectStage(Tables::Stage::GenId(1, 1, ChapterDiffKind::normal));
        LogMan::Set(&analytics);
        DevelopeCommon::Broadcaster<>::EnableListener(Constant::Event::GameOver, onGameOver);
        DevelopeCommon::Broadcaster<>::EnableListener(Constant::Event::SetStageStartButton, onStageStart);

        engine::Object* scene = engine::Object::Create("stage");
        stageMan = scene->AddComponent<StageMan>();
        stageMan->PrepareScene(BattleLayout::BuiltIn());
        stageMan->mode = StageMode::Chapter;
        mana = scene->AddComponent<ManaController>();
        waves = scene->AddComponent<WaveController>();
        stage = scene->AddComponent<TestStage>();
        stage->manaCon = mana;
        stage->wave = waves;
        stageMan->stage = stage;
    }
    ~ChapterWorld() override {
        DevelopeCommon::Broadcaster<>::DisableListener(Constant::Event::GameOver, onGameOver);
        DevelopeCommon::Broadcaster<>::DisableListener(Constant::Event::SetStageStartButton, onStageStart);
        LogMan::Set(nullptr);
    }

    static void SelectStage(const std::string& id) {
        ASSERT_NE(Tables::Stage::Get(id), nullptr) << id;
        UserDataMan::cacheData()->stageId = id;
    }
    static std::string CurrentStage() { return UserDataMan::cacheData()->stageId; }

    // Starts the stage with a room of maxCount treasures, inCount of them still inside.
    void Start(int32_t maxCount = 3, int32_t inCount = 3) {
        stage->Init(WorldData{});
        auto* room = engine::Object::Create("room")->AddComponent<TreasureRoom>();
        room->kind = Unit::Kind::treasureRoom;
        room->maxTrCount = maxCount;
        room->trCount = inCount;
        stage->treasureRoom = room;
        harness.StepFrames(2);
    }
    // A treasure out of the room, alive on the map (carried or dropped).
    Treasure* TreasureOnMap() {
        auto* treasure = engine::Object::Create("treasure")->AddComponent<Treasure>();
        treasure->kind = Unit::Kind::treasure;
        stage->GenerateUnit(treasure);
        return treasure;
    }
    unittest::TestMonster* Monster() {
        unittest::TestMonster* monster = unittest::MakeMonster();
        stage->GenerateUnit(monster);
        return monster;
    }
    void Kill(unittest::TestMonster* monster) {
        monster->active = false;
        stageMan->OnUnitDie(monster);
    }
    // Steps until the end sequence opens the result popup.
    bool StepToResult() {
        return harness.StepUntil(kFrames, [this] { return !stage->results.empty(); });
    }
    void CloseResult() {
        for (const engine::Ref<UIObject>& popup : stage->resultPopups)
            if (popup) popup->isClosed = true;
    }
    int32_t SavedStars(const std::string& id) const { return UserDataMan::data().stages()->GetStarCount(id); }
    bool HasRecord(const std::string& id) const { return UserDataMan::data().stages()->EverPlayedBefore(id); }
    // The save file on disk as the store reads it, joined.
    std::string SavedFile() const {
        std::string joined;
        const engine::SaveFileStore store(harness.DataDir());
        const std::vector<std::string> parts = store.OpenReader("UserData").Strings();
        for (const std::string& part : parts)
            joined += part + "\n";
        return joined;
    }

    StageMan* stageMan = nullptr;
    ManaController* mana = nullptr;
    WaveController* waves = nullptr;
    TestStage* stage = nullptr;
    RecordingLogMan analytics;
    int gameOvers = 0;
    int stageStarts = 0;
    DevelopeCommon::Call<> onGameOver{[this] { ++gameOvers; }};
    DevelopeCommon::Call<> onStageStart{[this] { ++stageStarts; }};
};

}  // namespace chaptertest
