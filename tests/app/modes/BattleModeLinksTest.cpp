// The battle scenes' set-up on the shipped data: the Game and Tutorial scenes build the world data
// of the selected stage, start their stage with it and hand the stage and camera over.
#include "app/modes/BattleModeLinks.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/boot/BootWorld.h"
#include "battle/world/InputMan.h"
#include "battle/world/Logic_Stage.h"
#include "battle/world/StageMan.h"
#include "battle/world/StageWorld.h"
#include "data/tables/Rules.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/Port.h"

namespace {

using boottest::BootWorld;

// Stands in for the chapter stage: keeps the world data it was started with, and builds the world
// as every stage does.
class RecordingStage : public StageBase {
public:
    void Init(const WorldData& worldData) override {
        // The world data is copied before the base Init runs, so the record holds what the scene
        // passed in, whatever the base does next.
        started = worldData;
        StageBase::Init(worldData);
    }
    UI::IUIHolder* OpenUI() override { return nullptr; }
    int32_t GetMonsterLv(const std::string& /*monsterId*/) override { return 1; }
    std::string GetWaveId() override { return {}; }
    void PickOutTreasure() override {}

    // Empty until Init has been called, which lets PlayUntilStarted tell a stage that was only
    // added from one that was started.
    std::optional<WorldData> started;
};

// Declared ahead because SwappingStart keeps a reference to the fixture, while its StageManInit
// reads fixture members and so is defined after the class.
class BattleModeLinksTest;

// The battle's own start, with the scene's chapter stage swapped for the recording one first.
class SwappingStart : public BattleModeLinks {
public:
    explicit SwappingStart(BattleModeLinksTest& test) : test_(test) {}
    bool StageManInit(StageMode mode, const Tables::StageData& row) override;

private:
    BattleModeLinksTest& test_;
};

class BattleModeLinksTest : public BootWorld {
    // SwappingStart writes the protected members stage, sceneMode and sceneHadChapterStage from
    // outside the class.
    friend class SwappingStart;

protected:
    BattleModeLinksTest() {
        PrepareSave([](LocalData& data) {
            AgreeTerms(data);
            data.stages()->StageClear(TutorialStage(), 0);
        });
        // The swapping links go into the port before Start, so they are in place for the boot and
        // for the scenes changed to afterwards.
        Port<ModeLinks>::Install(std::make_shared<SwappingStart>(*this));
        Start();
        // EXPECT is used because a fatal ASSERT returns from the function, which googletest does
        // not allow in a constructor.
        EXPECT_TRUE(StepUntilScene(GameScene::Lobby));
    }

    // Plays the scene until its stage has started.
    void PlayUntilStarted(GameScene scene) {
        GameMan::ChangeScene(scene);
        ASSERT_TRUE(StepUntilScene(scene));
        // The pointer is tested first: stage stays null until SwappingStart adds the recording
        // stage, and started stays empty until that stage's Init.
        ASSERT_TRUE(harness.StepUntil(120, [&] { return stage && stage->started.has_value(); }));
        harness.StepFrames(1);
    }

    static bool HasBackdrop(const std::string& name) {
        for (engine::SpriteRenderer* render : engine::Object::FindAllOfType<engine::SpriteRenderer>())
            if (render->Owner()->Name() == name) return true;
        return false;
    }

    engine::Ref<RecordingStage> stage;
    StageMode sceneMode = StageMode::None;
    bool sceneHadChapterStage = false;
};

// Works in a fixed order: note what the scene had set up, add the recording stage, give it the
// scene's parts, put it into the manager, then run the real start on it.
bool SwappingStart::StageManInit(StageMode mode, const Tables::StageData& row) {
    StageMan* stageMan = StageMan::In();
    // Without a manager there is nothing to swap, so the failure is recorded and the real start is
    // skipped. ADD_FAILURE does not return by itself, hence the explicit value.
    if (stageMan == nullptr) {
        ADD_FAILURE() << "the battle scene has no stage manager";
        return true;
    }
    // Read before the real start runs, so it shows the mode the scene itself set and not the one
    // passed as the argument.
    test_.sceneMode = stageMan->mode;
    // A dynamic_cast of a null pointer gives null, so a scene without a stage is recorded as false
    // too.
    test_.sceneHadChapterStage = dynamic_cast<StageWorld*>(stageMan->stage.Get()) != nullptr;
    StageBase* built = stageMan->stage.Get();
    test_.stage = stageMan->Owner()->AddComponent<RecordingStage>();
    // The new component has none of the references the scene's stage held, so world and manaCon
    // are carried over from it.
    if (built != nullptr) {
        test_.stage->world = built->world;
        test_.stage->manaCon = built->manaCon;
    }
    stageMan->stage = test_.stage;
    return BattleModeLinks::StageManInit(mode, row);
}

TEST_F(BattleModeLinksTest, GameAndTutorialBuildTheirWorldDataAndStartTheStage) {
    struct Case {
        GameScene scene;
        std::string stageId;  // the selection before the scene starts (the tutorial picks its own)
        std::string playedId;
        StageMode sceneMode;
        ThemeKind theme;
        int32_t blockNo;
    };
    const Case cases[] = {
        {GameScene::Game, "normal_2_2", "normal_2_2", StageMode::Chapter, ThemeKind::Chapter_2, 1},
        {GameScene::Tutorial, "normal_2_2", TutorialStage(), StageMode::Tutorial, ThemeKind::Chapter_1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::ToString(c.scene));
        const Tables::StageData* row = Tables::Stage::Db().data.Find(c.playedId);
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->blockTileCount, c.blockNo) << "the shipped rows this case is built on";
        // The selection is made before the scene change. In the tutorial case normal_2_2 is
        // selected, yet the scene must play TutorialStage() with Chapter_1 and 0 blocks, which
        // proves it replaces the selection.
        UserDataMan::cacheData()->SetStage(c.stageId);

        PlayUntilStarted(c.scene);
        EXPECT_TRUE(sceneHadChapterStage) << "the scene holds the chapter stage";
        EXPECT_EQ(sceneMode, c.sceneMode);
        EXPECT_EQ(UserDataMan::cacheData()->stageId, c.playedId);
        EXPECT_EQ(stage->started->theme, c.theme) << "the chapter of the selected stage";
        EXPECT_EQ(stage->started->mantleBlockNo, c.blockNo);
        EXPECT_EQ(stage->started->maxTrCount, Tables::Rules::Db().data.treasureCount);
        // The backdrop is found by its object name, made of BG_ and the theme's name.
        EXPECT_TRUE(HasBackdrop(std::string("BG_") + engine::ToString(c.theme)))
            << "the backdrop follows the theme";

        EXPECT_EQ(Logic_Stage::In()->stage(), stage.Get()) << "the rules play the started stage";
        ASSERT_NE(StageMan::In()->mainCam.Get(), nullptr);
        EXPECT_EQ(ModeLinks::WorldCamera(), StageMan::In()->mainCam.Get());
        ASSERT_NE(InputMan::In(), nullptr);
        EXPECT_EQ(InputMan::In()->mainCam.Get(), StageMan::In()->mainCam.Get())
            << "taps read the stage's camera";
        // Cleared so that the next case's wait cannot be satisfied by this case's stage, whose
        // started value is already set.
        stage = nullptr;
    }
}

}  // namespace
