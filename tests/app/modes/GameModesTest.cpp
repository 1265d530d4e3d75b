// The scene set-ups after a boot on the shipped data: when the music starts, which scenes keep the
// back-key stack, fresh pools at every battle start, and the stage a stale save names.
#include "app/modes/BattleMode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/boot/BootWorld.h"
#include "app/modes/BattleModeLinks.h"
#include "app/sound/SoundMan.h"
#include "engine/core/Time.h"
#include "foundation/Port.h"
#include "ui/AndroidBack.h"

namespace {

// The battle's links with a stage start that only records what it was asked to start.
class RecordingStart : public BattleModeLinks {
public:
    // The links refer to the fixture's vectors, so the tests read the recorded starts directly
    // from their own members.
    RecordingStart(std::vector<std::string>& started, std::vector<StageMode>& modes)
        : started_(started), modes_(modes) {}
    // Reports success without calling the base, so no stage is started; the tests look only at the
    // id and mode that reached this point.
    bool StageManInit(StageMode mode, const Tables::StageData& stage) override {
        started_.push_back(stage.id);
        modes_.push_back(mode);
        return true;
    }

private:
    std::vector<std::string>& started_;
    std::vector<StageMode>& modes_;
};

using boottest::BootWorld;

class GameModesTest : public BootWorld {
protected:
    GameModesTest() {
        PrepareSave([](LocalData& data) {
            AgreeTerms(data);
            data.stages()->StageClear(TutorialStage(), 0);
        });
        // Installed before Start, so that battle scenes entered after the boot reach the recording
        // start.
        Port<ModeLinks>::Install(std::make_shared<RecordingStart>(started, modes));
        Start();
        EXPECT_TRUE(StepUntilScene(GameScene::Lobby));
    }

    // Changes scene and returns the game time from the new scene's activation until its music id
    // is playing; -1 when it never is.
    double MusicDelayAfterChange(GameScene scene, const std::string& musicId) {
        // Silences the current music first; otherwise a scene whose music id was already playing
        // would report no delay at all.
        SoundMan::In()->StopBgm();
        GameMan::ChangeScene(scene);
        if (!harness.StepUntil(600, [scene] { return Scene() == scene; })) return -1;
        // The clock is read once the scene is current, so the time spent on changing scenes is not
        // part of the delay.
        const double activated = engine::Time::Elapsed();
        if (!harness.StepUntil(600, [&] { return SoundMan::In()->playingBgmId() == musicId; })) return -1;
        return engine::Time::Elapsed() - activated;
    }

    std::vector<std::string> started;
    std::vector<StageMode> modes;
};

// Runs the scenes one after another in a single boot, so the lobby is entered from a battle and
// the tutorial from the lobby.
TEST_F(GameModesTest, MusicStartsAfterPointEightSecondsInBattleAndOneSecondInTheLobby) {
    struct Case {
        GameScene scene;
        const char* music;
        double delay;  // seconds of game time
    };
    const Case cases[] = {
        {GameScene::Game, "1010", 0.8},
        {GameScene::Lobby, "1000", 1.0},
        {GameScene::Tutorial, "1010", 0.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::ToString(c.scene));
        const double delay = MusicDelayAfterChange(c.scene, c.music);
        // The start hook runs in the frame after activation.
        EXPECT_GE(delay, c.delay - 1e-6);
        // Allows three frames at 60 per second beyond the nominal delay: 0.8 may measure up to
        // 0.85. The lower bound gives way only to rounding, and a result of -1 fails it.
        EXPECT_LE(delay, c.delay + 3.0 / 60.0);
        ASSERT_TRUE(StepUntilScene(c.scene));
    }
}

TEST_F(GameModesTest, OnlyTheTutorialKeepsTheBackKeysRegisteredBeforeItStarted) {
    for (GameScene scene : {GameScene::Game, GameScene::Lobby, GameScene::Tutorial}) {
        SCOPED_TRACE(engine::ToString(scene));
        AndroidBack::Push(engine::Delegate<void()>([] {}));
        // Holds in each round because the boot leaves the stack empty for the first one and the
        // Clear at the end empties it for the next.
        ASSERT_EQ(AndroidBack::count(), 1);
        GameMan::ChangeScene(scene);
        ASSERT_TRUE(StepUntilScene(scene));
        harness.StepFrames(2);
        // The key pushed before the change survives only into the tutorial, giving 1 there and 0
        // in the other two scenes.
        EXPECT_EQ(AndroidBack::count(), scene == GameScene::Tutorial ? 1 : 0);
        AndroidBack::Clear();
    }
}

TEST_F(GameModesTest, EveryBattleStartDestroysTheOldPoolsAndFillsFreshOnes) {
    // References are kept instead of raw pointers because a reference tests false once its object
    // is destroyed, so old pools can be checked without touching freed objects.
    std::vector<engine::Ref<engine::Object>> holders;
    for (int start = 0; start < 2; ++start) {
        GameMan::ChangeScene(GameScene::Game);
        ASSERT_TRUE(StepUntilScene(GameScene::Game));
        // The recorded starts tell the rounds apart: the scene is Game both times, but the second
        // round waits for a second entry.
        ASSERT_TRUE(harness.StepUntil(120, [&] { return started.size() == static_cast<size_t>(start + 1); }));
        auto* pools = Velmora::PoolingSystem::PoolMan::In();
        ASSERT_NE(pools, nullptr);
        engine::Object* root = pools->Root();
        ASSERT_TRUE(root != nullptr && !root->Children().empty()) << "the battle pools are filled";
        // Checks nothing in the first round, when the list is empty; in the second it tests the
        // holder kept from the first.
        for (const engine::Ref<engine::Object>& old : holders) EXPECT_FALSE(old) << "a pool survived the restart";
        holders.emplace_back(root->Children().front());
    }
    EXPECT_EQ(modes, (std::vector<StageMode>{StageMode::Chapter, StageMode::Chapter}));
}

TEST_F(GameModesTest, ASavedStageIdWithoutARowFallsBackToTheFirstStage) {
    UserDataMan::cacheData()->SetStage("no-such-stage");
    GameMan::ChangeScene(GameScene::Game);
    ASSERT_TRUE(StepUntilScene(GameScene::Game));
    ASSERT_TRUE(harness.StepUntil(120, [&] { return !started.empty(); }));
    // The expected id comes from a fresh cache's own start selection, so the test does not depend
    // on which stage is first in the data.
    UserData::GameCache expected;
    expected.SetStartStage();
    EXPECT_EQ(started.back(), expected.stageId);
    EXPECT_EQ(UserDataMan::cacheData()->stageId, expected.stageId) << "the repaired selection is kept";
    // Exactly one warning naming the bad id, so the fallback is neither silent nor repeated.
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Warning, "no-such-stage"), 1u);
}

TEST_F(GameModesTest, TheTutorialPlaysTheTutorialStage) {
    GameMan::ChangeScene(GameScene::Tutorial);
    ASSERT_TRUE(StepUntilScene(GameScene::Tutorial));
    ASSERT_TRUE(harness.StepUntil(120, [&] { return !started.empty(); }));
    EXPECT_EQ(started.back(), TutorialStage());
}

}  // namespace
