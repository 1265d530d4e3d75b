// The scene changer: which scene loads and how often, the fades of the first and later changes,
// the input lock from request to activation, the one-shot parameter, the callbacks, the counters,
// requests made while a change loads, a change at time scale 0 and a scene missing from the build.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "app/scene/GameMan.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "ui/AndroidBack.h"
#include "ui/UITestScreens.h"
#include "ui/fader/UIFader.h"

namespace {

using engine::Color;

// The scenes built by changes, by build index, in order (the first scene is built before a test
// clears the list).
std::vector<int>& Built() {
    // One list serves every test in the process, so each test has to start by clearing it.
    static std::vector<int> built;
    return built;
}

engine::testing::HarnessOptions Options() {
    engine::testing::HarnessOptions options = uitest::WithGameLayers();
    // Each builder only records its index. Tests therefore compare Built() with build indices: 1
    // is Title, 2 is Tutorial and 3 is Lobby.
    options.scenes = [](engine::SceneManager& scenes) {
        // PvpDefense is left out of the build on purpose.
        for (GameScene scene : {GameScene::Intro, GameScene::Title, GameScene::Tutorial, GameScene::Lobby,
                                GameScene::Game, GameScene::Config, GameScene::PvpInvasion}) {
            const int index = static_cast<int>(scene);
            // The index is captured by value because the builder runs when the scene loads, long
            // after this loop has ended.
            scenes.Register(index, engine::ToString(scene),
                            [index](engine::Scene&) { Built().push_back(index); });
        }
    };
    return options;
}

// Runs the real scene changer over recording scenes. The harness member is complete before the
// constructor body runs, so the engine is up when the templates are registered and the UIGame
// canvas is made.
class GameManTest : public ::testing::Test {
protected:
    GameManTest() {
        // Drops the entry the first scene left while the harness was being constructed, so Built()
        // holds only what the test itself causes.
        Built().clear();
        AndroidBack::Clear();
        engine::Templates& store = engine::Templates::Get();
        UITemplates::Register(store);
        // The fader and the two probe screens must be in the store before a test fades or opens a
        // screen. Pop_Notice stands for an ordinary screen, ShortMsg for one that survives a
        // change.
        TemplateRegistry::Register(store, "test",
                                   {UIFader::Template(), uitest::ProbeTemplate(UIID::Pop_Notice),
                                    uitest::ProbeTemplate(UIID::ShortMsg)});
        game = dynamic_cast<UIGame*>(UICanvas::FindCanvas(store.Instantiate("UI/UIGame")));
    }

    static GameMan& Man() { return *GameMan::In(); }
    bool Interactable() const { return game->canvasGroup->Interactable(); }
    // Gives -1 when no fader is open. That would satisfy an upper bound such as "below 0.1", so
    // tests assert activated() before they check for a low alpha.
    static float FaderAlpha() { return UIFader::activated() ? UIFader::In()->blind->GetColor().a : -1.0f; }

    // Requests a change and steps until its load routine has ended; false when it never does.
    bool Change(GameScene scene, std::any param = {}) {
        GameMan::ChangeScene(scene, std::move(param));
        // A request is taken up on a later frame, not inside the call. Without this step the wait
        // below could see no change running yet and end at once.
        harness.StepFrames(1);
        // True means the load routine has ended, which also happens when the scene could not be
        // loaded. It says nothing about the fader, so tests that need it closed wait for that
        // separately.
        return harness.StepUntil(240, [] { return !Man().isChangingScene(); });
    }

    engine::testing::Harness harness{Options()};
    UIGame* game = nullptr;
};

TEST_F(GameManTest, TwoRequestsInOneFrameLoadOnlyTheSecondSceneOnce) {
    std::vector<std::pair<GameScene, GameScene>> changes;
    GameMan::onSceneChange().Add([&](GameScene prev, GameScene next) { changes.emplace_back(prev, next); });

    GameMan::ChangeScene(GameScene::Title);
    GameMan::ChangeScene(GameScene::Lobby);
    // Both requests fall before this step, so the second still replaces the first. Once a load has
    // begun, a further request is ignored instead.
    harness.StepFrames(1);
    ASSERT_TRUE(harness.StepUntil(60, [] { return !Man().isChangingScene(); }));
    // Extra frames, so that a load left over from the first request would have time to show up in
    // Built().
    harness.StepFrames(30);

    EXPECT_EQ(Built(), (std::vector<int>{3}));
    // The previous scene is Intro, not Title: a replaced request never becomes the current scene
    // and raises no change event.
    EXPECT_EQ(changes, (std::vector<std::pair<GameScene, GameScene>>{{GameScene::Intro, GameScene::Lobby}}));
    EXPECT_EQ(Man().prevScene(), GameScene::Intro);
    EXPECT_EQ(Man().curScene(), GameScene::Lobby);
}

TEST_F(GameManTest, TheFirstChangeHasNoFadeAndLaterOnesFadeHalfASecondEachWay) {
    // First change: the settings are still zero.
    GameMan::ChangeScene(GameScene::Title);
    int frames = 0;
    // Waits for both conditions, because the current scene and the end of the routine need not
    // change in the same frame. The fader is checked after every single step, so a fade of even
    // one frame would be caught.
    while (Man().curScene() != GameScene::Title || Man().isChangingScene()) {
        harness.StepFrames(1);
        EXPECT_FALSE(UIFader::activated()) << "frame " << frames;
        // Counts before comparing, so the test gives up at the tenth step instead of looping
        // forever.
        ASSERT_LT(++frames, 10);
    }
    EXPECT_FALSE(UIFader::activated());
    // The first change ran with a duration of zero and left 0.5 behind, which is why only later
    // changes fade.
    EXPECT_FLOAT_EQ(GameMan::fadeOutDuration(), 0.5f) << "working values after the first change";
    EXPECT_EQ(GameMan::fadeColor(), Color::Black());

    // Second change: 0.5 s out in black, load, 0.5 s in, then closed.
    GameMan::ChangeScene(GameScene::Lobby);
    harness.StepFrames(1);
    // Taken after the step that opened the fader, so the frame between request and start is not
    // counted. The unscaled clock keeps the measure independent of the time scale.
    const double fadeStart = engine::Time::UnscaledElapsed();
    ASSERT_TRUE(UIFader::activated());
    // The alpha is already moving, so it is set to 1 on the copy and only the tint is compared.
    EXPECT_EQ(UIFader::In()->blind->GetColor().WithAlpha(1.0f), Color::Black());
    EXPECT_LT(FaderAlpha(), 0.1f);
    ASSERT_TRUE(harness.StepUntil(60, [] { return Built().back() == 3; }));
    const double loadedAt = engine::Time::UnscaledElapsed();
    // Accepts 0.44 to 0.56 s. The margin is wider than for the fade-in below because the loading
    // frames are included.
    EXPECT_NEAR(loadedAt - fadeStart, 0.5, 0.06) << "fade-out, then a frame or two of loading";
    EXPECT_GT(FaderAlpha(), 0.9f) << "the new scene shows under an opaque fader";
    ASSERT_TRUE(harness.StepUntil(60, [] { return !UIFader::activated(); }));
    // Measured from the build of the new scene to the closing of the fader, so 0.46 to 0.54 s
    // passes.
    EXPECT_NEAR(engine::Time::UnscaledElapsed() - loadedAt, 0.5, 0.04);
}

TEST_F(GameManTest, InputIsLockedFromTheFrameAfterTheRequestUntilActivation) {
    for (GameScene target : {GameScene::Title, GameScene::Lobby}) {  // without, then with fades
        SCOPED_TRACE(engine::ToString(target));
        // The list grows across both passes: the second starts with Title's entry already in it,
        // so the loop watches for growth rather than for a fixed size.
        const size_t builtBefore = Built().size();
        GameMan::ChangeScene(target);
        EXPECT_TRUE(Interactable()) << "not in the request's own frame";
        EXPECT_FALSE(AndroidBack::locked());
        int frames = 0;
        while (Built().size() == builtBefore) {
            harness.StepFrames(1);
            // The build happens inside a step, and by the end of that step the lock is already
            // released. The lock checks below hold only for frames before it, so the loop must
            // leave here.
            if (Built().size() != builtBefore) break;
            EXPECT_FALSE(Interactable()) << "frame " << frames;
            EXPECT_TRUE(GameMan::canvasLocked());
            EXPECT_TRUE(AndroidBack::locked()) << "frame " << frames;
            ASSERT_LT(++frames, 120);
        }
        // Checked with no further step, so the unlock must come in the same frame as the build.
        EXPECT_TRUE(Interactable()) << "unlocked by the activation";
        EXPECT_EQ(GameMan::lockInputCount(), 0);
        // The back key is checked only after the routine has ended, a little later than the canvas
        // above.
        ASSERT_TRUE(harness.StepUntil(10, [] { return !Man().isChangingScene(); }));
        EXPECT_FALSE(AndroidBack::locked());
        EXPECT_EQ(AndroidBack::lockedCount(), 0);
    }
}

TEST_F(GameManTest, TheSceneParameterReadsOnceAndCallbacksGetPreviousAndCurrent) {
    std::vector<std::string> calls;
    // Makes a listener that writes "what:previous>current" into the shared list. The label is
    // captured by value because the returned listener outlives the call to record.
    const auto record = [&](const char* what) {
        return [&calls, what](GameScene prev, GameScene next) {
            calls.push_back(std::string(what) + ":" + engine::ToString(prev) + ">" + engine::ToString(next));
        };
    };
    GameMan::onSceneChange().Add(record("change"));
    GameMan::onSceneUnloaded().Add(record("unloaded"));
    GameMan::onSceneLoaded().Add(record("loaded"));

    ASSERT_TRUE(Change(GameScene::Game, std::string("stage 3")));
    // Fixes the order of the three events as well as their arguments: all of them get the same
    // pair, even the unloaded event, which already names Game as current.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"change:Intro>Game", "unloaded:Intro>Game", "loaded:Intro>Game"}));
    // Reading the parameter empties it, so the value is kept in a local. A second call to
    // sceneParam() would have nothing left to cast.
    std::any first = Man().sceneParam();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(std::any_cast<std::string>(first), "stage 3");
    EXPECT_FALSE(Man().sceneParam().has_value());

    ASSERT_TRUE(Change(GameScene::Lobby));
    EXPECT_FALSE(Man().sceneParam().has_value()) << "a change without one leaves none";
}

TEST_F(GameManTest, LockAndPauseCountersNeverGoBelowZero) {
    struct Case {
        const char* name;
        std::vector<bool> pause;  // PauseGamePlay calls in order
        bool paused;
    };
    // The last two rows catch a counter that goes negative. For "off at zero, then on" it must run
    // 0, 0, 1 and end paused; without the floor it would run -1, -2, -1.
    const std::vector<Case> pauseCases = {
        {"twice on, once off", {true, true, false}, true},
        {"twice on, twice off", {true, true, false, false}, false},
        {"off at zero, then on", {false, false, true}, true},
        {"on, off, off, on", {true, false, false, true}, true},
    };
    for (const Case& c : pauseCases) {
        SCOPED_TRACE(c.name);
        // Drains what the previous row left, such as the count of 1 after "twice on, once off", so
        // each row starts from zero.
        while (GameMan::pausedGamePlay())
            GameMan::PauseGamePlay(false);
        for (bool on : c.pause)
            GameMan::PauseGamePlay(on);
        EXPECT_EQ(GameMan::pausedGamePlay(), c.paused);
    }

    GameMan::In();  // made with a count of 1 and the canvases untouched
    EXPECT_EQ(GameMan::lockInputCount(), 1);
    EXPECT_TRUE(Interactable());
    // Three unlocks against a count of 1 must give 0, 0, 0. If the count fell to -2, the single
    // lock below would bring it to -1 and not to 1.
    for (int i = 0; i < 3; ++i)
        GameMan::LockInputUI(false);
    EXPECT_EQ(GameMan::lockInputCount(), 0);
    EXPECT_TRUE(Interactable());
    EXPECT_EQ(AndroidBack::lockedCount(), 0);
    GameMan::LockInputUI(true);
    EXPECT_EQ(GameMan::lockInputCount(), 1);
    EXPECT_FALSE(Interactable());
    EXPECT_TRUE(AndroidBack::locked());
    // Gives back the one lock taken above, which shows that the combined call works on the same
    // lock counter as LockInputUI.
    GameMan::PauseGameAndLockInput(false);
    EXPECT_EQ(GameMan::lockInputCount(), 0);
    EXPECT_TRUE(Interactable());
    EXPECT_FALSE(AndroidBack::locked());
}

TEST_F(GameManTest, ARequestOnceTheLoadHasBegunIsIgnoredWithALogLine) {
    ASSERT_TRUE(Change(GameScene::Title));  // the next change fades
    GameMan::ChangeScene(GameScene::Lobby);
    // Enough frames for the change to Lobby to be under way, past the point where a new request
    // would replace it.
    harness.StepFrames(2);
    ASSERT_TRUE(Man().isChangingScene());
    GameMan::ChangeScene(GameScene::Tutorial);
    // The immediate path is refused as well. Its log line is not checked, but the build list below
    // would show Config if it had loaded.
    GameMan::ChangeSceneFast(GameScene::Config);
    EXPECT_TRUE(
        harness.LogLines().Contains("GameMan: change to Tutorial ignored, the change to Lobby is loading"));
    ASSERT_TRUE(harness.StepUntil(120, [] { return !Man().isChangingScene(); }));
    // Time for a request that was queued instead of dropped to load its scene.
    harness.StepFrames(60);
    EXPECT_EQ(Built(), (std::vector<int>{1, 3}));
    EXPECT_EQ(Man().curScene(), GameScene::Lobby);
    EXPECT_EQ(GameMan::lockInputCount(), 0);
    EXPECT_EQ(AndroidBack::lockedCount(), 0);
}

TEST_F(GameManTest, TheNewSceneMayAskForTheNextOneAsSoonAsItIsLoaded) {
    ASSERT_TRUE(Change(GameScene::Title));  // both later changes fade
    // Answers only to Tutorial. Without the condition, Lobby's own load would ask for Lobby again.
    GameMan::onSceneLoaded().Add([](GameScene, GameScene loaded) {
        if (loaded == GameScene::Tutorial) GameMan::ChangeScene(GameScene::Lobby);
    });
    ASSERT_TRUE(Change(GameScene::Tutorial));
    // The listener's request is waiting at this point and needs a frame to begin, for the same
    // reason as the step in Change().
    harness.StepFrames(1);
    ASSERT_TRUE(harness.StepUntil(120, [] { return !Man().isChangingScene(); }));
    // Lets the last fade-in finish, since the fader is expected to be closed below.
    harness.StepFrames(40);
    EXPECT_EQ(Built(), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(harness.LogLines().Contains("ignored"));
    EXPECT_EQ(GameMan::lockInputCount(), 0);
    EXPECT_EQ(AndroidBack::lockedCount(), 0);
    EXPECT_FALSE(UIFader::activated());
}

TEST_F(GameManTest, AChangeAtTimeScaleZeroStillFadesAndCompletes) {
    ASSERT_TRUE(Change(GameScene::Game));
    // Scaled time now stands still, so a fade or wait that used it would never end and the bounded
    // waits below would fail. The change to Game came first because the first change has no fade.
    engine::Time::SetScale(0.0f);
    GameMan::ChangeScene(GameScene::Lobby);
    harness.StepFrames(1);
    ASSERT_TRUE(UIFader::activated());
    ASSERT_TRUE(harness.StepUntil(90, [] { return !Man().isChangingScene(); }));
    EXPECT_EQ(Built().back(), 3);
    EXPECT_TRUE(Interactable());
    ASSERT_TRUE(harness.StepUntil(60, [] { return !UIFader::activated(); }));
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 0.0f) << "the time scale is left to its owner";
}

TEST_F(GameManTest, ASceneMissingFromTheBuildLeavesTheOldSceneAndUnlocksInput) {
    ASSERT_TRUE(Change(GameScene::Title));
    // Change() succeeds here although the scene is not registered: a failed load must still end
    // the routine, or later changes would be blocked.
    ASSERT_TRUE(Change(GameScene::PvpDefense));
    EXPECT_TRUE(
        harness.LogLines().Contains("GameMan: scene PvpDefense could not be loaded, staying in Title"));
    EXPECT_EQ(Man().curScene(), GameScene::Title);
    // Checks the engine's active scene too, so the scene manager and GameMan agree on Title (index
    // 1).
    EXPECT_EQ(engine::SceneManager::Get().Active()->BuildIndex(), 1);
    EXPECT_TRUE(Interactable());
    EXPECT_EQ(AndroidBack::lockedCount(), 0);
    // The fade-out had already begun when the load failed, so the fader must still fade away over
    // the old scene.
    ASSERT_TRUE(harness.StepUntil(60, [] { return !UIFader::activated(); }));
    ASSERT_TRUE(Change(GameScene::Lobby)) << "the next change works";
    EXPECT_EQ(Built().back(), 3);
}

TEST_F(GameManTest, AChangeClosesTheScreensButTheConstOnes) {
    ASSERT_TRUE(Change(GameScene::Game));
    // Opened only after Game is current, because the change to Game would itself close the notice.
    UIObject* notice = game->Open(UIID::Pop_Notice);
    UIObject* shortMsg = game->Open(UIID::ShortMsg);
    ASSERT_NE(notice, nullptr);
    ASSERT_NE(shortMsg, nullptr);
    ASSERT_TRUE(Change(GameScene::Lobby));
    EXPECT_FALSE(game->IsOpened(notice));
    EXPECT_TRUE(game->IsOpened(shortMsg));
}

TEST_F(GameManTest, AnImmediateChangeLeavingTheBattleClosesItsScreensThroughTheCanvasHook) {
    struct Case {
        const char* name;
        GameScene from, to;
        bool noticeStays;
    };
    // Only the row that leaves Game for another scene closes the notice. Reloading Game, or
    // entering it from Lobby, leaves the notice open.
    for (const Case& c : {Case{"Game to Lobby", GameScene::Game, GameScene::Lobby, false},
                          Case{"Game to Game", GameScene::Game, GameScene::Game, true},
                          Case{"Lobby to Game", GameScene::Lobby, GameScene::Game, true}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Change(c.from));
        UIObject* notice = game->Open(UIID::Pop_Notice);
        UIObject* shortMsg = game->Open(UIID::ShortMsg);
        // Opened by hand so that there is a fader for the immediate change to close.
        UIFader::Open(Color::Black(), true);

        GameMan::ChangeSceneFast(c.to);
        // Previous and current switch inside the call, before any frame is stepped; the scene
        // itself is built during the next step.
        EXPECT_EQ(Man().prevScene(), c.from);
        EXPECT_EQ(Man().curScene(), c.to);
        EXPECT_FALSE(UIFader::activated()) << "an immediate change closes the fader";
        // The lock is also taken inside the call, unlike ChangeScene, which leaves input free
        // until the next frame.
        EXPECT_FALSE(Interactable());
        harness.StepFrames(1);
        EXPECT_EQ(Built().back(), static_cast<int>(c.to));
        EXPECT_TRUE(Interactable());
        EXPECT_EQ(game->IsOpened(notice), c.noticeStays);
        EXPECT_TRUE(game->IsOpened(shortMsg));
        // ShortMsg, and in two rows the notice, are still open here. They are closed so the next
        // row starts with no screens.
        game->CloseAll(false);
    }
}

}  // namespace
