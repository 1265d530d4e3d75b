// GameMan: the game's one scene and input manager. It changes scenes (faded and asynchronous, or
// at once), remembers the previous and current scene, hands a one-shot parameter to the next scene,
// tells the UI canvases about every change, and keeps the counted input lock and gameplay pause.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string_view>

#include "app/GameScene.h"
#include "engine/core/Event.h"
#include "engine/render/Color.h"
#include "engine/routine/Routine.h"
#include "foundation/SingletonMono.h"

namespace engine {
class Runtime;
class Scene;
}  // namespace engine

class Dic;
class SafeCoroutine;

class GameMan : public SingletonMono<GameMan> {
public:
    // Multicast (prevScene, nextScene).
    using SceneChangeCallback = engine::Event<GameScene, GameScene>;
    // Whatever the requester hands to the next scene; empty for none.
    using SceneParam = std::any;

    // Real seconds without a touch after which the player counts as asleep.
    static constexpr float USER_SLEEPING_TIME = 1.0f;
    // Below this many seconds a fade counts as no fade.
    static constexpr float kNoFadeSeconds = 0.0001f;

    // --- scene change ---
    // Starts the faded change a frame from now. A second request before that frame replaces the
    // first; a request made while a change is loading is ignored with a warning. Requests from the
    // new scene's own hooks (made once it is activated) are served.
    static void ChangeScene(GameScene gameScene, SceneParam param = {});
    // The change at once: same bookkeeping and input lock, no fades, no screen closing.
    static void ChangeSceneFast(GameScene gameScene, SceneParam param = {});
    // True from the frame a faded change begins (callbacks, lock) until its scene is activated.
    bool isChangingScene() const { return _loading; }

    // Reads once: the parameter of the last change, then empty.
    SceneParam sceneParam();
    void SetSceneParam(SceneParam param) { _sceneParam = std::move(param); }
    // prevScene = curScene, curScene = gameScene, parameter stored.
    void SetSceneParam(GameScene gameScene, SceneParam param);
    GameScene prevScene() const { return _prevScene; }
    void SetPrevScene(GameScene scene) { _prevScene = scene; }
    GameScene curScene() const { return _curScene; }
    void SetCurScene(GameScene scene) { _curScene = scene; }

    // The fade settings of the next change: all zero at start-up, the working values (no fade off,
    // opaque black, 0.5 s out and 0.5 s in) after each change.
    static bool fadeOff();
    static void SetFadeOff(bool off);
    static engine::Color fadeColor();
    static void SetFadeColor(engine::Color color);
    static float fadeOutDuration();  // seconds
    static void SetFadeOutDuration(float seconds);
    static float fadeInDuration();  // seconds
    static void SetFadeInDuration(float seconds);
    static void ResetSceneFade();

    // Each passes (prevScene, curScene) of the change.
    static SceneChangeCallback& onSceneChange();
    static SceneChangeCallback& onSceneUnloaded();
    static SceneChangeCallback& onSceneLoaded();

    // --- input lock and pause ---
    // Counted: +1 on, -1 off, never below 0; every canvas is locked while above 0, and the back
    // key's own count moves the same way.
    static void LockInputUI(bool isOn);
    static bool canvasLocked();
    // Stores the flag and makes every registered canvas interactable or not.
    static void SetCanvasLocked(bool locked);
    static int32_t lockInputCount();
    // Leaves the canvases as they are.
    static void SetLockInputCount(int32_t count);

    // Counted like the input lock; pausedGamePlay holds while the count is above 0.
    static void PauseGamePlay(bool isOn);
    static bool pausedGamePlay();
    static void SetPausedGamePlay(bool paused);
    static void TurnOffGamePlay(bool isOn) { PauseGamePlay(isOn); }
    static void PauseGameAndLockInput(bool isOn);
    void TogglePauseGamePlay();

    static bool isDevMode();
    static void SetDevMode(bool isOn);

    // Real seconds since start-up when the manager was made.
    static float lastTouchedTime();
    static bool isUserSleeping();
    // Kept for the callers that hand data along; nothing reads it.
    static Dic& retainedData();
    // A log hook that stays quiet.
    template <class... Args>
    static void I(std::string_view /*format*/, const Args&... /*args*/) {}

    GameMan();
    ~GameMan() override;
    void OnAwake() override;

private:
    struct Shared;
    static Shared& S();

    engine::Routine ChangeSceneCR(GameScene gameScene, SceneParam param);
    engine::Routine LoadSceneAsync(GameScene gameScene);
    void LoadSceneImmediately(GameScene gameScene);
    void ProcessBeforeChangeScene();
    static void ProcessAfterChangeScene();
    void OnSceneLoaded(const engine::Scene& scene);
    void OnSceneUnloaded(const engine::Scene& scene);

    GameScene _prevScene = GameScene::None;
    GameScene _curScene = GameScene::None;
    SceneParam _sceneParam;
    std::unique_ptr<SafeCoroutine> _changeScene;
    bool _isGamePaused = false;
    bool _loading = false;
};
