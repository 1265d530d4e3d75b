// BattleModeLinks: the chapter and tutorial battle scenes' stage and the battle's scene links.
#include "app/modes/BattleModeLinks.h"

#include <memory>

#include "app/modes/ModeLinks.h"
#include "battle/hud/ManaController.h"
#include "battle/world/AutoBuilder.h"
#include "battle/world/BackgroundController.h"
#include "battle/world/BattleLayers.h"
#include "battle/world/Hover.h"
#include "battle/world/InputMan.h"
#include "battle/world/Logic_Stage.h"
#include "battle/world/StageMan.h"
#include "battle/world/StageWorld.h"
#include "battle/world/UserSkill/BattleUserSkillMan.h"
#include "battle/world/WaveController.h"
#include "battle/world/WorldData.h"
#include "battle/world/WorldGenerator.h"
#include "engine/core/Object.h"
#include "foundation/LogEx.h"
#include "foundation/Port.h"

namespace {

// Shared lookup for the operations below: a null result has been logged already with the
// operation's name, so a caller just skips its work.
StageMan* SceneStageMan(const char* operation) {
    StageMan* stageMan = StageMan::In();
    if (stageMan == nullptr) LogEx::E(Log::Stage, "{0}: the scene has no stage manager", operation);
    return stageMan;
}

}  // namespace

bool BattleModeLinks::HoverDeActivate() {
    Hover* hover = Hover::In();
    hover->layers = BattleLayers::TileMask();  // the dragged card's flip looks at tiles only
    hover->DeActivate();
    return true;
}

// The true answer means that the battle's operation is installed, not that a stage started.
// Answering false for a missing stage manager would make the set-up treat the whole battle half as
// absent, which is what the ModeLinks default reports.
bool BattleModeLinks::StageManInit(StageMode mode, const Tables::StageData& stage) {
    if (StageMan* stageMan = SceneStageMan("StageMan.Init"))
        stageMan->Init(WorldData::New(mode, stage.blockTileCount));
    return true;
}

// Hands over what the stage manager holds at the moment of the call, so it has to run after
// BuildStage has set stageMan.stage. Without an input manager the rules still get their stage;
// only the taps are lost.
bool BattleModeLinks::BindStageInput() {
    StageMan* stageMan = SceneStageMan("the stage hand-over");
    if (stageMan == nullptr) return true;
    if (InputMan* input = InputMan::In()) {
        input->mainCam = stageMan->mainCam;
    } else {
        LogEx::E(Log::Stage, "the scene has no input manager: taps on the map go nowhere");
    }
    Logic_Stage::In()->Init(stageMan->stage.Get());
    return true;
}

// Logs nothing, unlike the operations above: having no camera is an ordinary answer here, and the
// screen fader that asks through ModeLinks::WorldCamera is then drawn as an overlay.
engine::Camera* BattleModeLinks::StageCamera() {
    const StageMan* stageMan = StageMan::In();
    return stageMan != nullptr ? stageMan->mainCam.Get() : nullptr;
}

void BattleModeLinks::Install() {
    Port<ModeLinks>::Install(std::make_shared<BattleModeLinks>());
}

void BattleModeLinks::BuildStage(StageMan& stageMan, StageMode mode) {
    stageMan.mode = mode;
    engine::Object* stageObject = engine::Object::Create("Stage", stageMan.Owner());
    // The waves and mana first: the stage finds its wave controller on its object when created.
    stageObject->AddComponent<WaveController>();
    ManaController* mana = stageObject->AddComponent<ManaController>();
    // The developer auto-player idles unless its switch is on.
    AutoBuilder* autoBuilder = stageObject->AddComponent<AutoBuilder>();
    StageWorld* stage = stageObject->AddComponent<StageWorld>();
    // Both links are set once the stage component exists, so code that runs while it is being
    // created can't count on them.
    stage->manaCon = mana;
    stage->autoBuilder = autoBuilder;

    engine::Object* worldObject = engine::Object::Create("World", stageMan.Owner());
    WorldGenerator* world = worldObject->AddComponent<WorldGenerator>();
    BackgroundController* background = worldObject->AddComponent<BackgroundController>();
    background->backgrounds = BackgroundController::SceneBackgrounds();
    world->bgController = background;
    world->AddMissingParts();
    stage->world = world;
    // Published to the manager after the mana, auto-player and world links are set, so a reader
    // that takes the stage from the manager gets it wired.
    stageMan.stage = stage;

    // The input manager gets its tap layers here but its camera only later, in BindStageInput.
    InputMan* input = engine::Object::Create("InputMan", stageMan.Owner())->AddComponent<InputMan>();
    input->layers = BattleLayers::TapMask();
    engine::Object::Create("UserSkillMan", stageMan.Owner())->AddComponent<BattleUserSkillMan>();
}
