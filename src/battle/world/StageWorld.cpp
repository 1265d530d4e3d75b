// StageWorld: what the chapter stage does for its waves: set-up and teardown of the waves, the
// battle rules and the tutorial director, the kill rewards and win check after a death, and the
// single decision of the outcome.
#include "battle/world/StageWorld.h"

#include <exception>
#include <vector>

#include "battle/hud/wave/Pan_Stage.h"
#include "battle/world/Logic_StageWorld.h"
#include "battle/world/Monster.h"
#include "battle/world/Status.h"
#include "data/rules/RuntimeCacheMan.h"
#include "data/save/LocalData.h"
#include "data/save/UserDataMan.h"
#include "data/tables/Constant.h"
#include "foundation/DevelopeCommon/Broadcaster.h"
#include "foundation/LogEx.h"
#include "progression/Logic_Tutorial.h"
#include "ui/UIObject.h"

void StageWorld::OnCreate() {
    StageBase::OnCreate();
    if (!wave) wave = Owner()->GetComponent<WaveController>();
}

std::string StageWorld::stageId() const {
    if (!LocalData::HasInstance()) return {};
    const UserData::GameCache* cache = UserDataMan::cacheData();
    return cache != nullptr ? cache->stageId : std::string();
}

const Tables::Stage::Data* StageWorld::tblStage() const {
    try {
        return Tables::Stage::Get(stageId());
    } catch (const std::exception& error) {  // tables not loaded
        LogEx::E(Log::Stage, "StageWorld: {0}", error.what());
        return nullptr;
    }
}

std::string StageWorld::chapterId() const {
    const Tables::Stage::Data* stage = tblStage();
    return stage != nullptr ? stage->chapterId : std::string();
}

void StageWorld::Init(const WorldData& worldData) {
    StageBase::Init(worldData);
    RuntimeCacheMan::In()->playedStage = stageId();
    Logic_StageWorld::In()->Init(this);
    Logic_Tutorial::In()->Init(this);
    if (WaveController* waves = wave.Get()) {
        waves->Init(this);
    } else {
        LogEx::E(Log::Stage, "StageWorld: the stage has no wave controller: no wave can start");
    }
    data.Init();
    StartStage();
}

void StageWorld::Fin() {
    data.Fin();
    if (WaveController* waves = wave.Get()) waves->Fin();
    Logic_StageWorld::In()->Fin();
    Logic_Tutorial::In()->Fin();
    StageBase::Fin();
}

void StageWorld::GameOver(WinState winState) {
    if (state != State::Play || curWinState != WinState::None) return;
    RuntimeCacheMan::In()->stageResultBefore = winState;
    DevelopeCommon::Broadcaster<>::SendEvent(Constant::Event::GameOver,
                                             DevelopeCommon::TypeOfMessage::dontRequireReceiver);
    Logic_Tutorial::In()->Clear();
    curWinState = winState;
    // The monsters still on the map stop where they are, for good.
    const std::vector<engine::Ref<Monster>> monsters = cUnit.monsters;  // a state change may touch the list
    for (const engine::Ref<Monster>& entry : monsters) {
        Monster* monster = entry.Get();
        if (monster != nullptr && monster->IsActivating())
            monster->ChangeState(Fsm::State::GameOver, nullptr, true);
    }
    EndStage();
}

void StageWorld::OnUnitDie(Unit* unit) {
    if (unit != nullptr && unit->kind == Unit::Kind::monster) {
        if (auto* monster = dynamic_cast<Monster*>(unit)) Logic_StageWorld::In()->OnMonsterDie(monster);
    }
    WinCheck();
}

void StageWorld::WinCheck() {
    const WaveController* waves = wave.Get();
    if (waves == nullptr || waves->leftMonsterCountBeGenerate > 0) return;
    for (const engine::Ref<Monster>& entry : cUnit.monsters) {
        const Monster* monster = entry.Get();
        const Status* status = monster != nullptr ? monster->status() : nullptr;
        if (status != nullptr && status->isDisappear) return;
    }
    if (cUnit.GetLeftAliveUnit(Unit::Kind::monster) <= 0) wave->ClearWave();
}

UI::IUIHolder* StageWorld::OpenUI() {
    UIObject* opened = UIObject::OpenWith<UIObject>(UIID::Pan_Stage, nullptr);
    uiStage = dynamic_cast<UI::Pan_Stage*>(opened);
    if (opened != nullptr && !uiStage)
        LogEx::E(Log::Stage,
                 "StageWorld: the opened battle panel is no Pan_Stage: no wave counter or experience bar");
    return uiStage.Get();
}

int32_t StageWorld::GetMonsterLv(const std::string& /*monsterId*/) {
    const Tables::Stage::Data* stage = tblStage();
    return stage != nullptr ? stage->stageLv : 1;
}

std::string StageWorld::GetWaveId() {
    const WaveController* waves = wave.Get();
    return waves != nullptr ? waves->curWaveId : std::string();
}
