// The scenes' contents: one game-mode object per scene, with the delayed-call component every
// scene has; the stage manager in the battle scenes; the whole-run managers in the first scene.
#include "app/modes/GameScenes.h"

#include <stdexcept>
#include <string>
#include <type_traits>

#include "app/AppInit.h"
#include "app/AppMan.h"
#include "app/DynamicResMan.h"
#include "app/GameScene.h"
#include "app/TemplateRegistry.h"
#include "app/boot/BootTemplates.h"
#include "app/boot/Title.h"
#include "app/modes/BattleMode.h"
#include "app/modes/BattleModeLinks.h"
#include "app/modes/ModeLinks.h"
#include "app/modes/SceneModes.h"
#include "app/sound/SoundMan.h"
#include "battle/world/StageMan.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "foundation/DelayCallbackManager.h"
#include "foundation/LogEx.h"
#include "ui/AndroidBack.h"
#include "ui/UIGame.h"
#include "ui/UIOverlay.h"

namespace {

// The scene's one game-mode object.
engine::Object* ModeObject() {
    // The delayed-call component goes on before the caller adds its mode, so the mode finds it on
    // its own object.
    engine::Object* object = engine::Object::Create("GameMode");
    object->AddComponent<DelayCallbackManager>();
    return object;
}

// The caller passes whether the canvas exists already, so building the first scene again makes no
// second one. An unregistered template is logged and the boot goes on without that canvas.
void Canvas(const char* templateName, bool present) {
    if (present) return;
    engine::Templates& store = engine::Templates::Get();
    if (!store.Has(templateName)) {
        LogEx::E(Log::UI, "the canvas template {0} is not registered", templateName);
        return;
    }
    store.Instantiate(templateName);
}

void BuildIntro(engine::Scene&) {
    // AppMan first: its creation loads the tables everything after it reads.
    engine::Object* app = engine::Object::Create("AppMan");
    app->AddComponent<AppMan>();
    app->AddComponent<AppInit>();
    // The returned managers are dropped: these calls are here so that the managers exist before
    // the canvases and the mode are made.
    AndroidBack::In();
    SoundMan::In();
    DynamicResMan::In();
    Canvas("UI/UIGame", UIGame::In() != nullptr);
    Canvas("UI/UIOverlay", UIOverlay::In() != nullptr);
    // Added last, because the start of Intro leads on to another scene and the managers and
    // canvases above must exist by then.
    ModeObject()->AddComponent<GM::Intro>();
}

// One builder serves both battle scenes; the stage mode is picked at compile time from the mode
// class. BuildBattle<GM::Tutorial> gives StageMode::Tutorial, and Game, like any other class,
// gives StageMode::Chapter.
template <class Mode>
void BuildBattle(engine::Scene&) {
    StageMan* stageMan = engine::Object::Create("StageMan")->AddComponent<StageMan>();
    // The stage is built before the mode is added, since the mode's set-up later hands the
    // manager's stage to the rules and the input.
    BattleModeLinks::BuildStage(*stageMan,
                                std::is_same_v<Mode, GM::Tutorial> ? StageMode::Tutorial : StageMode::Chapter);
    ModeObject()->AddComponent<Mode>();
}

// Makes the stage manager but no stage: BuildStage is not called here. The mode object stays in
// the scene even when AddPvpMode answers false, as the ModeLinks default does.
void BuildPvp(bool invader) {
    engine::Object::Create("StageMan")->AddComponent<StageMan>();
    engine::Object* mode = ModeObject();
    if (!ModeLinks::In().AddPvpMode(*mode, invader)) {
        LogEx::L(Log::App, "[GameMode] the PVP mode is not built yet: the {0} scene stays empty",
                 invader ? "PvpInvasion" : "PvpDefense");
    }
}

}  // namespace

void GameScenes::Register(engine::SceneManager& scenes) {
    const auto add = [&scenes](GameScene scene, engine::SceneManager::Builder builder) {
        // The enum value is the build index, so reordering GameScene moves the scenes. A refused
        // registration throws, which stops the start-up at the clash; the scenes added before it
        // stay registered.
        if (!scenes.Register(static_cast<int>(scene), engine::ToString(scene), std::move(builder)))
            throw std::logic_error(std::string("the scene ") + engine::ToString(scene) + " is registered twice");
    };
    add(GameScene::Intro, BuildIntro);
    add(GameScene::Title, [](engine::Scene&) { ModeObject()->AddComponent<GM::Title>(); });
    add(GameScene::Tutorial, BuildBattle<GM::Tutorial>);
    add(GameScene::Lobby, [](engine::Scene&) { ModeObject()->AddComponent<Lobby>(); });
    add(GameScene::Game, BuildBattle<Game>);
    add(GameScene::Config, [](engine::Scene&) { ModeObject()->AddComponent<GM::Config>(); });
    add(GameScene::PvpInvasion, [](engine::Scene&) { BuildPvp(true); });
    add(GameScene::PvpDefense, [](engine::Scene&) { BuildPvp(false); });
}

// The links and templates go in before the scenes, so what a builder or a mode asks for is in
// place by the time a scene can be built.
void GameScenes::RegisterAll(engine::Runtime& runtime) {
    BattleModeLinks::Install();
    TemplateRegistry::Register(runtime.TemplateStore(), "boot", BootTemplates::List());
    Register(runtime.Scenes());
}
