// The scene changer: the faded change routine, the immediate change, the scene hooks, and the
// counted input lock and pause.
#include "app/scene/GameMan.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/text/EnumNames.h"
#include "engine/tween/Tweens.h"
#include "foundation/Dic.h"
#include "foundation/SafeCoroutine.h"
#include "ui/AndroidBack.h"
#include "ui/UICanvas.h"
#include "ui/fader/UIFader.h"

// The class's shared state. It lives as long as the run (the runtime) it belongs to, so every
// runtime starts from the same zero fade settings and empty callbacks.
struct GameMan::Shared {
    explicit Shared(engine::Runtime& /*runtime*/) {}
    Shared() = default;

    bool fadeOff = false;
    engine::Color fadeColor{0.0f, 0.0f, 0.0f, 0.0f};
    float fadeOutDuration = 0.0f;
    float fadeInDuration = 0.0f;
    SceneChangeCallback onSceneChange;
    SceneChangeCallback onSceneUnloaded;
    SceneChangeCallback onSceneLoaded;
    int32_t lockInputCount = 0;
    bool canvasLocked = false;
    int32_t pausedCount = 0;
    bool pausedGamePlay = false;
    bool isDevMode = false;
    float lastTouchedTime = 0.0f;
    Dic retainedData;
};

GameMan::Shared& GameMan::S() {
    if (engine::Runtime* runtime = engine::Runtime::Instance()) return runtime->Service<Shared>();
    // Outside any run (a tool or a test without a runtime): one state for the process.
    static Shared outside;
    return outside;
}

GameMan::GameMan() = default;
GameMan::~GameMan() = default;

void GameMan::OnAwake() {
    // The device's sleep time-out and the frame rate are set by the runtime's options.
    S().lastTouchedTime = static_cast<float>(engine::Time::RealSinceStartup());
    _prevScene = GameScene::None;
    engine::SceneManager& scenes = engine::SceneManager::Get();
    const engine::Scene* active = scenes.Active();
    _curScene = active != nullptr ? static_cast<GameScene>(active->BuildIndex()) : GameScene::None;
    _changeScene = std::make_unique<SafeCoroutine>(this);
    scenes.onLoaded.Add({this, &GameMan::OnSceneLoaded});
    scenes.onUnloaded.Add({this, &GameMan::OnSceneUnloaded});
    // The canvases are left as they are; the first change resets the count.
    S().lockInputCount = 1;
}

// --- scene change ---

void GameMan::ChangeScene(GameScene gameScene, SceneParam param) {
    GameMan* man = In();
    if (man == nullptr) return;
    if (man->_loading) {
        // A second load would run beside the first with its own locks and fades.
        engine::Log::Warning("GameMan: change to " + engine::ToString(gameScene) +
                             " ignored, the change to " + engine::ToString(man->_curScene) + " is loading");
        return;
    }
    man->_changeScene->StartCoroutine(man->ChangeSceneCR(gameScene, std::move(param)));
}

engine::Routine GameMan::ChangeSceneCR(GameScene gameScene, SceneParam param) {
    co_await engine::wait::NextFrame();
    _loading = true;
    SetSceneParam(gameScene, std::move(param));
    ProcessBeforeChangeScene();
    StartRoutine(LoadSceneAsync(gameScene));
}

engine::Routine GameMan::LoadSceneAsync(GameScene gameScene) {
    const GameScene fromScene = _prevScene;
    AndroidBack::SetLock(true);

    if (!fadeOff() && fadeOutDuration() > kNoFadeSeconds) {
        if (UIFader* fader = UIFader::Open(fadeColor(), false)) {
            fader->Fade(false, fadeOutDuration(), false);
            const engine::Ref<UIFader> faderRef(fader);
            const engine::wait::While fading([faderRef] {
                const UIFader* live = faderRef.Get();
                return live != nullptr && live->isFading();
            });
            co_await fading;
        }
    }

    UICanvas::CloseAllCanvases(true);
    engine::Tweens::Reset();
    // Assets are cached by the engine for the whole run and nothing is collected: no release step.

    std::shared_ptr<engine::SceneLoad> load =
        engine::SceneManager::Get().LoadAsync(static_cast<int>(gameScene));
    load->SetAllowActivation(false);
    engine::SceneLoad* pending = load.get();
    co_await engine::wait::While([pending] { return pending->Progress() < 0.9f && !pending->IsDone(); });
    pending->SetAllowActivation(true);
    co_await engine::wait::Until([pending] { return pending->IsDone(); });

    if (pending->Failed()) {
        // Nothing was unloaded or loaded, so no hook unlocks the input: the old scene stays and the
        // player gets it back.
        engine::Log::Error("GameMan: scene " + engine::ToString(gameScene) +
                           " could not be loaded, staying in " + engine::ToString(fromScene));
        _curScene = fromScene;
        _loading = false;
        ProcessAfterChangeScene();
    }

    if (!fadeOff()) {
        if (fadeInDuration() > kNoFadeSeconds) {
            if (UIFader* fader = UIFader::Open(fadeColor(), true)) fader->Fade(true, fadeInDuration(), true);
        } else {
            UIFader::Close();
        }
    }
    AndroidBack::SetLock(false);
    ResetSceneFade();
}

void GameMan::ChangeSceneFast(GameScene gameScene, SceneParam param) {
    GameMan* man = In();
    if (man == nullptr) return;
    if (man->_loading) {
        engine::Log::Warning("GameMan: change to " + engine::ToString(gameScene) +
                             " ignored, the change to " + engine::ToString(man->_curScene) + " is loading");
        return;
    }
    man->SetSceneParam(gameScene, std::move(param));
    man->ProcessBeforeChangeScene();
    man->LoadSceneImmediately(gameScene);
}

void GameMan::LoadSceneImmediately(GameScene gameScene) {
    if (UIFader::activated()) UIFader::Close();
    engine::SceneManager::Get().Load(static_cast<int>(gameScene));
    ResetSceneFade();
}

void GameMan::ProcessBeforeChangeScene() {
    onSceneChange().Invoke(_prevScene, _curScene);
    S().lockInputCount = 0;
    LockInputUI(true);
}

void GameMan::ProcessAfterChangeScene() {
    LockInputUI(false);
}

void GameMan::OnSceneLoaded(const engine::Scene& scene) {
    if (scene.BuildIndex() < 0) return;
    // The load is over: the fade-in left to run does not stop the new scene asking for the next.
    _loading = false;
    ProcessAfterChangeScene();
    onSceneLoaded().Invoke(_prevScene, _curScene);
}

void GameMan::OnSceneUnloaded(const engine::Scene& scene) {
    if (scene.BuildIndex() < 0) return;
    onSceneUnloaded().Invoke(_prevScene, _curScene);
}

GameMan::SceneParam GameMan::sceneParam() {
    SceneParam param = std::move(_sceneParam);
    _sceneParam.reset();
    return param;
}

void GameMan::SetSceneParam(GameScene gameScene, SceneParam param) {
    _prevScene = _curScene;
    _curScene = gameScene;
    _sceneParam = std::move(param);
}

// --- fade settings ---

bool GameMan::fadeOff() {
    return S().fadeOff;
}
void GameMan::SetFadeOff(bool off) {
    S().fadeOff = off;
}
engine::Color GameMan::fadeColor() {
    return S().fadeColor;
}
void GameMan::SetFadeColor(engine::Color color) {
    S().fadeColor = color;
}
float GameMan::fadeOutDuration() {
    return S().fadeOutDuration;
}
void GameMan::SetFadeOutDuration(float seconds) {
    S().fadeOutDuration = seconds;
}
float GameMan::fadeInDuration() {
    return S().fadeInDuration;
}
void GameMan::SetFadeInDuration(float seconds) {
    S().fadeInDuration = seconds;
}

void GameMan::ResetSceneFade() {
    Shared& s = S();
    s.fadeOff = false;
    s.fadeColor = engine::Color::Black();
    s.fadeOutDuration = 0.5f;
    s.fadeInDuration = 0.5f;
}

GameMan::SceneChangeCallback& GameMan::onSceneChange() {
    return S().onSceneChange;
}
GameMan::SceneChangeCallback& GameMan::onSceneUnloaded() {
    return S().onSceneUnloaded;
}
GameMan::SceneChangeCallback& GameMan::onSceneLoaded() {
    return S().onSceneLoaded;
}

// --- input lock and pause ---

void GameMan::LockInputUI(bool isOn) {
    Shared& s = S();
    s.lockInputCount = std::max(0, s.lockInputCount + (isOn ? 1 : -1));
    SetCanvasLocked(s.lockInputCount > 0);
    AndroidBack::SetLock(isOn);
}

bool GameMan::canvasLocked() {
    return S().canvasLocked;
}

void GameMan::SetCanvasLocked(bool locked) {
    S().canvasLocked = locked;
    UICanvas::SetInteractable(!locked, {});
}

int32_t GameMan::lockInputCount() {
    return S().lockInputCount;
}
void GameMan::SetLockInputCount(int32_t count) {
    S().lockInputCount = count;
}

void GameMan::PauseGamePlay(bool isOn) {
    Shared& s = S();
    s.pausedCount = std::max(0, s.pausedCount + (isOn ? 1 : -1));
    SetPausedGamePlay(s.pausedCount > 0);
}

bool GameMan::pausedGamePlay() {
    return S().pausedGamePlay;
}

void GameMan::SetPausedGamePlay(bool paused) {
    Shared& s = S();
    if (s.pausedGamePlay != paused) s.pausedGamePlay = paused;
}

void GameMan::PauseGameAndLockInput(bool isOn) {
    PauseGamePlay(isOn);
    LockInputUI(isOn);
}

void GameMan::TogglePauseGamePlay() {
    _isGamePaused = !_isGamePaused;
    PauseGamePlay(_isGamePaused);
}

bool GameMan::isDevMode() {
    return S().isDevMode;
}
void GameMan::SetDevMode(bool isOn) {
    S().isDevMode = isOn;
}

float GameMan::lastTouchedTime() {
    return S().lastTouchedTime;
}

bool GameMan::isUserSleeping() {
    return engine::Time::RealSinceStartup() - S().lastTouchedTime > USER_SLEEPING_TIME;
}

Dic& GameMan::retainedData() {
    return S().retainedData;
}
