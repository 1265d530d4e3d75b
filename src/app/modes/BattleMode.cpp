// GM::BattleMode: the battle scenes' set-up.
#include "app/modes/BattleMode.h"

#include <memory>

#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/modes/ModeLinks.h"
#include "app/pools/PoolFactory.h"
#include "app/sound/SoundMan.h"
#include "data/save/UserDataMan.h"
#include "engine/tween/Tweens.h"
#include "foundation/Port.h"
#include "ui/AndroidBack.h"
#include "ui/fader/FaderCamera.h"
#include "ui/loading/Loading.h"

namespace GM {

namespace {

// The started stage's camera, asked again at each fade.
class StageFaderCamera : public FaderCamera {
public:
    engine::Camera* WorldCamera() const override { return ModeLinks::WorldCamera(); }
};

// Null both for a table that is not loaded and for an unknown id; SelectedStage asks isLoaded()
// itself before it walks the rows.
const Tables::StageData* FindStage(const std::string& id) {
    if (!Tables::Stage::isLoaded()) return nullptr;
    return Tables::Stage::Db().data.Find(id);
}

}  // namespace

// The clearing comes before Play(), so that it acts on what was there before and not on what the
// new set-up creates.
void BattleMode::OnStart() {
    if (ClearsBackKeys()) AndroidBack::Clear();
    Velmora::PoolingSystem::PoolMan::In()->DestroyAll();
    engine::Tweens::KillAll(true);
    Play();
}

void BattleMode::Play() {
    // A set-up still under way is stopped first, so playing again during the start delay does not
    // start the stage twice.
    if (playCo) StopRoutine(playCo);
    playCo = StartRoutine(PlayCo());
}

// Shows the overlay and creates the pools at once, then waits kStageStartDelay before the stage,
// input, fader camera and music. A scene link that returns false is logged and passed over, so the
// later steps still run.
engine::Routine BattleMode::PlayCo() {
    UI::Loading::Show(kOverlaySeconds);
    PoolFactory::CreatePool(GameScene::Game);
    co_await engine::wait::Seconds(kStageStartDelay);

    if (!ModeLinks::In().HoverDeActivate())
        L("the battle's scene links are not installed in this run: Hover.DeActivate is skipped");
    // Without a stage just StageManInit is skipped; input, fader camera and music still follow.
    if (const Tables::StageData* stage = SelectedStage()) {
        if (!ModeLinks::In().StageManInit(Mode(), *stage))
            L("the battle's scene links are not installed in this run: stage {0} is not started", stage->id);
    }
    if (!ModeLinks::In().BindStageInput())
        L("the battle's scene links are not installed in this run: InputMan and Logic_Stage are not bound");
    Port<FaderCamera>::Install(std::make_shared<StageFaderCamera>());

    if (SoundMan* sound = SoundMan::In()) {
        if (FadesMusic()) {
            sound->PlayBgmFadeInOut(kBattleMusic, 1.0f, 1.0f);
        } else {
            sound->PlayBgm(kBattleMusic);
        }
    }
}

// Tries the saved id, then the one left in the cache by SetStartStage, then the first row of the
// table. Null means that no save is open or that no row was found, and each case logs a warning.
const Tables::StageData* BattleMode::SelectedStage() const {
    UserData::GameCache* cache = LocalData::HasInstance() ? UserDataMan::cacheData() : nullptr;
    if (cache == nullptr) {
        W("no save is open: no stage to start");
        return nullptr;
    }
    if (const Tables::StageData* stage = FindStage(cache->stageId)) return stage;
    W("the saved stage \"{0}\" is not in the stage table: the first stage is played", cache->stageId);
    cache->SetStartStage();
    if (const Tables::StageData* stage = FindStage(cache->stageId)) return stage;
    if (Tables::Stage::isLoaded()) {
        // Returns on its first pass: the loop serves to reach the first row, and an empty table
        // falls through to the warning.
        for (const auto& [id, row] : Tables::Stage::Db().data) {
            cache->SetStage(id);
            return &row;
        }
    }
    W("the stage table has no stage: no stage to start");
    return nullptr;
}

// The tutorial stage is selected first because the routine started by BattleMode::Play reads the
// stage id from the same cache.
void Tutorial::Play() {
    SetData();
    BattleMode::Play();
}

void Tutorial::SetData() {
    // HasInstance() guards the cacheData() call. Without a cache no stage is selected, and Play()
    // still goes on to the battle set-up.
    if (UserData::GameCache* cache = LocalData::HasInstance() ? UserDataMan::cacheData() : nullptr) {
        cache->SetTutorialStage();
    } else {
        W("no save is open: the tutorial stage cannot be selected");
    }
}

}  // namespace GM
