// The first scene's, the configuration scene's and the lobby's set-ups.
#include "app/modes/SceneModes.h"

#include <optional>

#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/modes/ModeLinks.h"
#include "app/pools/PoolFactory.h"
#include "app/run/RunPlan.h"
#include "app/run/ScreenSamples.h"
#include "app/scene/GameMan.h"
#include "app/sound/SoundMan.h"
#include "battle/devtest/DevTestScenes.h"
#include "data/save/UserDataMan.h"
#include "data/tables/GlobalData.h"
#include "engine/text/EnumNames.h"
#include "engine/tween/Tweens.h"
#include "ui/AndroidBack.h"
#include "ui/UIIDEx.h"
#include "ui/loading/Loading.h"

namespace GM {

// A developer scene takes two steps: with the flag Config set, this start goes to the
// configuration scene, and Config::OnStart then builds the scene named in the plan. Without the
// flag the plan fails here.
void Intro::OnStart() {
    RunPlan& plan = RunPlan::Current();
    if (plan.ShowsDevScene() && !GlobalData::HasConfig()) {
        // The developer scenes are for developer builds only: a shipped build never shows one.
        plan.Fail("the developer scene " + plan.devScene + " needs the developer flag Config");
        // Leaves without a scene change, so a failed run doesn't go on to the title.
        return;
    }
    GameMan::ChangeScene(GlobalData::HasConfig() ? GameScene::Config : GameScene::Title);
}

void Config::OnStart() {
    RunPlan& plan = RunPlan::Current();
    if (plan.ShowsDevScene()) {
        // A null result is taken as an unknown name and fails the run. Either way the
        // configuration panel stays closed.
        if (devtest::DevTestScenes::Build(plan.devScene) == nullptr)
            plan.Fail("no developer scene is named " + plan.devScene);
        return;
    }
    if (UIIDEx::Open(UIID::Pan_Config) == nullptr) L("the configuration panel could not be opened");
}

}  // namespace GM

void Lobby::OnStart() {
    AndroidBack::Clear();
    // The clearing has to come before PlayCo, which fills the lobby pools; run after it, this call
    // would destroy the fresh ones.
    Velmora::PoolingSystem::PoolMan::In()->DestroyAll();
    engine::Tweens::KillAll(true);
    StartRoutine(PlayCo());
}

engine::Routine Lobby::PlayCo() {
    // The overlay's 1.0 s equals kOpenDelay, so look at both when changing either. It goes up
    // before the pools are filled so that it covers that work.
    UI::Loading::Show(1.0f);
    PoolFactory::CreatePool(GameScene::Lobby);
    co_await engine::wait::Seconds(kOpenDelay);
    Play();
}

// Each step copes with its own missing piece: no sound, no save or no lobby manager is skipped or
// logged, and the remaining steps still run.
void Lobby::Play() {
    if (SoundMan* sound = SoundMan::In()) sound->PlayBgmFadeInOut(kLobbyMusic, 1.0f, 1.0f);
    // HasInstance is asked first so that the cache is read only when the local data exists.
    if (UserData::GameCache* cache = LocalData::HasInstance() ? UserDataMan::cacheData() : nullptr) {
        cache->SetStageInLobby();
    } else {
        W("no save is open: the lobby's stage selection is left as it is");
    }
    UIObject* lobbyScreen = UIIDEx::Open(UIID::Pan_Lobby);
    if (lobbyScreen == nullptr) L("the lobby screen could not be opened");
    // Called even when the screen did not open, so an implementation has to accept a null
    // lobbyScreen.
    if (!ModeLinks::In().LobbyManInit(lobbyScreen))
        L("the lobby manager is not built yet: the lobby screen opens without LobbyMan.Init");
    // The boot has ended: a tab or a screen asked for on the command line opens now.
    RunPlan& plan = RunPlan::Current();
    // The order of the tests matters: lobbyTab is read only once OpensLobby has said yes. A
    // request for the world tab makes no call and so logs nothing.
    if (plan.OpensLobby() && *plan.lobbyTab != LobbyState::world &&
        !ModeLinks::In().LobbyGoToTabForceChange(*plan.lobbyTab))
        L("the lobby manager is not built yet: the lobby stays on its first tab, not {0}",
          engine::ToString(*plan.lobbyTab));
    if (plan.ShowsScreen()) {
        const std::optional<UIID> screen = engine::TryParseEnum<UIID>(plan.screen);
        // An unknown name and a screen that doesn't open end in the same failure; the parsed value
        // is read only after the test that there is one.
        if (!screen || ScreenSamples::Open(*screen) == nullptr) plan.Fail("the screen " + plan.screen + " did not open");
    }
}
