// StageWorld: the chapter stage's lifecycle: set-up and the start sequence, the single decision of
// the outcome, the treasure alerts, the stars, the save, the report and the result popup, and the
// way back to the lobby.
#include "battle/world/StageWorld.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/DynamicResMan.h"
#include "app/scene/GameMan.h"
#include "app/sound/SoundMan.h"
#include "battle/hud/Pop_SkillBonus.h"
#include "battle/hud/panel/Pan_Stage.h"
#include "battle/hud/panel/StageParam.h"
#include "battle/hud/wave/Pop_SelectSkill.h"
#include "battle/world/BattleReport.h"
#include "battle/world/BattleTutorial.h"
#include "battle/world/GTimer.h"
#include "battle/world/Logic_Stage.h"
#include "battle/world/Logic_StageWorld.h"
#include "battle/world/Monster.h"
#include "battle/world/StageMan.h"
#include "battle/world/Status.h"
#include "battle/world/UserSkillMan.h"
#include "data/rules/CondiMan.h"
#include "data/rules/RuntimeCacheMan.h"
#include "data/rules/UnlockMan.h"
#include "data/rules/UserMan.h"
#include "data/save/AssetKind.h"
#include "data/save/LocalData.h"
#include "data/save/UserDataMan.h"
#include "data/tables/AutoSettings.h"
#include "data/tables/Constant.h"
#include "data/tables/GameConfig.h"
#include "data/tables/Rules.h"
#include "foundation/DevelopeCommon/Broadcaster.h"
#include "foundation/LogEx.h"
#include "foundation/Port.h"
#include "foundation/Rands.h"
#include "foundation/StringEx.h"
#include "services/LogMan.h"
#include "ui/UIObject.h"
#include "ui/notice/Pop_Notice.h"

namespace {

// Runs a wave battle from set-up to the scene change. Init points the helpers at this stage and
// starts it; during play, reports of deaths, thefts and removed monsters lead to WinCheck and
// LoseCheck. GameOver accepts one outcome and keeps it in curWinState, which EndStageCo later uses
// for the report, the pauses and the popup. EndStageCo must save and report before Fin shuts the
// helpers down, and FinCo then picks the next scene. The stage id is not stored here but read from
// the save's cache whenever it is needed.
void Send(const char* eventName) {
    DevelopeCommon::Broadcaster<>::SendEvent(eventName, DevelopeCommon::TypeOfMessage::dontRequireReceiver);
}

// Events are counted in pairs by the callers: once with the stage id as target, once as a "Total"
// kind with no target. Without a condition manager nothing is counted.
void StageCondition(ConditionKindStage eventNo, const std::optional<std::string>& target) {
    if (CondiMan* condiMan = CondiMan::In()) condiMan->BroadCast(ConditionKind::Stage, eventNo, target, 1);
}

bool IsTutorialStage(const std::string& stageId) {
    return stageId == Tables::Stage::GenTutorialStageId();
}

}  // namespace

void StageWorld::OnCreate() {
    StageBase::OnCreate();
    if (!wave) wave = Owner()->GetComponent<WaveController>();
    if (!autoBuilder) autoBuilder = Owner()->GetComponent<AutoBuilder>();
}

std::string StageWorld::stageId() const {
    if (!LocalData::HasInstance()) return {};
    const UserData::GameCache* cache = UserDataMan::cacheData();
    return cache != nullptr ? cache->stageId : std::string();
}

// TryDb goes first, so a table that cannot be had gives a log line and null. Callers must cope
// with null: chapterId turns empty, the monster level becomes 1 and the result's numbers 0.
const Tables::Stage::Data* StageWorld::tblStage() const {
    std::string error;
    if (Tables::Stage::TryDb(&error) == nullptr) {
        LogEx::E(Log::Stage, "StageWorld: {0}", error);
        return nullptr;
    }
    return Tables::Stage::Get(stageId());
}

std::string StageWorld::chapterId() const {
    const Tables::Stage::Data* stage = tblStage();
    return stage != nullptr ? stage->chapterId : std::string();
}

// --- lifecycle ---

void StageWorld::Init(const WorldData& worldData) {
    StageBase::Init(worldData);
    const std::string id = stageId();
    BattleReport::Begin(id);
    RuntimeCacheMan::In()->playedStage = id;
    StageCondition(ConditionKindStage::enter, id);
    StageCondition(ConditionKindStage::enterTotal, std::nullopt);
    Logic_StageWorld::In()->Init(this);
    Port<BattleTutorial>::In().Init(this);
    if (UserSkillMan* perks = UserSkillMan::In()) perks->Init(this);
    if (AutoBuilder* builder = autoBuilder.Get()) builder->Init(this);
    if (WaveController* waves = wave.Get()) {
        waves->Init(this);
    } else {
        LogEx::E(Log::Stage, "StageWorld: the stage has no wave controller: no wave can start");
    }
    data.Init();
    // Last on purpose: StartStageCo asks the tutorial director for a lesson and reads data.lv, so
    // both have to be set up before the stage starts.
    StartStage();
}

void StageWorld::StartStage() {
    StageBase::StartStage();
    // The kept speed is the one EndStageCo stored: a battle that ended at x4 makes the next start
    // at x4, although the timer itself was put back to x1 in between.
    const SpeedMode speed =
        AutoSettings::InOrDefault().AutoBuilder ? SpeedMode::x4 : RuntimeCacheMan::In()->spdMode;
    GTimer::In()->SetMode(speed, true);
}

void StageWorld::Fin() {
    // The parts that Init pointed at this stage are finished before the base. The perks are not
    // among them; EndStageCo ends those earlier.
    data.Fin();
    if (WaveController* waves = wave.Get()) waves->Fin();
    if (AutoBuilder* builder = autoBuilder.Get()) builder->Fin();
    Logic_StageWorld::In()->Fin();
    Port<BattleTutorial>::In().Fin();
    StageBase::Fin();
}

engine::Routine StageWorld::InitCo() {
    co_await engine::wait::NextFrame{};
}

engine::Routine StageWorld::StartStageCo() {
    const std::optional<std::string> lesson = Port<BattleTutorial>::In().GetStageEnterTutorial(stageId());
    // A lesson replaces everything below it: neither bonus is rolled and no start event is sent
    // from here.
    if (lesson) {
        // The lesson's own steps send "StageStart".
        co_await engine::wait::Seconds(kTutorialDelay);
        engine::Routine lessonCo = Port<BattleTutorial>::In().StartTutorialCo(*lesson, nullptr);
        co_await lessonCo;
        co_await engine::wait::NextFrame{};
        co_return;
    }
    // The auto-player skips both bonus popups, since each would hold the sequence until it is
    // closed.
    if (AutoSettings::InOrDefault().AutoBuilder) {
        Send(Constant::Event::SetStageStartButton);
        co_return;
    }
    if (IsSkillBonusPossible()) {
        co_await engine::wait::Seconds(kSkillBonusDelay);
        const engine::Ref<UIObject> roulette = OpenSkillBonus();
        // The reference is tested before isClosed, so a popup that never opened or was destroyed
        // without closing also ends the wait.
        engine::wait::Until closed([roulette] { return !roulette || roulette->isClosed; });
        co_await closed;
    }
    // Rolled independently of the roulette and only after it has closed, so a single start can
    // show both popups, one after the other.
    if (IsResearchSkillBonusPossible()) {
        co_await engine::wait::Seconds(kResearchBonusDelay);
        const engine::Ref<UIObject> pick = OpenSelectSkill(data.lv);
        engine::wait::Until closed([pick] { return !pick || pick->isClosed; });
        co_await closed;
    }
    Send(Constant::Event::SetStageStartButton);
}

engine::Routine StageWorld::EndStageCo() {
    // Every dying monster plays its death out and is cleared first. Counted afresh each frame, so
    // that a monster destroyed without its clear cannot hold the end forever.
    _dyingCount = CalcDyingCount();
    co_await engine::wait::Until([this] { return CalcDyingCount() <= 0; });
    _dyingCount = 0;

    GTimer* timer = GTimer::In();
    // The mode is read before it is reset, or x1 would be kept for the next battle. The reset also
    // gives the pauses below their full length: at x4 the 2 second pause after a loss would last
    // half a second.
    RuntimeCacheMan::In()->spdMode = timer->GetMode();
    timer->SetMode(SpeedMode::x1, true);

    const std::string id = stageId();
    // The old star count is fetched before StageClear, which is given both the old and the new
    // one. No save or a negative count is taken as 0.
    int32_t beforeStar = 0;
    if (LocalData::HasInstance()) {
        if (const UserData::Stages* stages = UserDataMan::data().stages())
            beforeStar = stages->GetStarCount(id);
    }
    beforeStar = std::max(0, beforeStar);
    const int32_t star = Logic_StageWorld::In()->CalcStar();

    if (LocalData::HasInstance()) {
        // Reached after a loss or a give-up too; StageClear is told the stars, not the outcome.
        UserDataMan::StageClear(id, beforeStar, star);
        // Written now as well as when the result popup closes: a battle quit on the result screen
        // keeps its clear.
        UserDataMan::data().SaveAll();
    } else {
        LogEx::E(Log::Stage, "StageWorld: no save is open: the result of {0} is not kept", id);
    }
    const WaveController* waves = wave.Get();
    // Waves cleared: the wave reached counts only when it was won.
    const int32_t cleared = waves == nullptr ? 0 : curWinState == WinState::Win ? waves->curWave : waves->curWave - 1;
    // A loss in wave 5 reports 4 cleared waves, a win in wave 5 reports 5. With curWave still 0 a
    // loss gives -1, which is raised to 0. The analytics call below gets the wave reached instead,
    // 5 in both cases.
    BattleReport::End(engine::ToString(curWinState), star, std::max(0, cleared));
    LogMan::In().SendStageResult(id, waves != nullptr ? waves->curWave : 0, static_cast<int32_t>(curWinState),
                                 star);
    StopAllTraps();

    // A give-up matches neither branch, so its result opens without a pause or a sound.
    if (curWinState == WinState::Lose) {
        co_await engine::wait::Seconds(kLoseDelay);
    } else if (curWinState == WinState::Win) {
        SoundMan::In()->PlaySfx(SFX_WIN, 0, false);
        co_await engine::wait::Seconds(kWinDelay);
    }

    // The waves and earned assets are copied into the record here, while the wave controller and
    // the counters have not yet been finished by Fin.
    const std::shared_ptr<UI::Pop_StageResult::Data> record = MakeResult(star);
    RemoveAllUnits();
    // Ended here and not in Fin, so no perk is still running behind the open result popup.
    if (UserSkillMan* perks = UserSkillMan::In()) perks->Fin();
    const engine::Ref<UIObject> result = OpenStageResult(record);
    engine::wait::Until closed([result] { return !result || result->isClosed; });
    co_await closed;

    // The stage manager's Fin returns the pooled objects and then calls this stage's Fin; without
    // a manager the stage finishes itself directly.
    if (StageMan* stageMan = StageMan::In()) {
        stageMan->Fin();
    } else {
        Fin();
    }
}

engine::Routine StageWorld::FinCo() {
    co_await engine::wait::Seconds(kFinDelay);
    BattleReport::Finished();
    // Restarting a stage other than the tutorial one changes no scene here.
    if (!isRestart) {
        ChangeScene(GameScene::Lobby);
    } else if (IsTutorialStage(stageId())) {
        ChangeScene(GameScene::Tutorial);
    }
}

// --- the outcome ---

void StageWorld::GameOver(WinState winState) {
    // The checks can run again after the battle is decided, so later outcomes are dropped here: a
    // loss reported after a win changes nothing.
    if (state != State::Play || curWinState != WinState::None) return;
    // Stored before the event goes out, because curWinState is still None while the receivers run;
    // they can find the outcome in the cache.
    RuntimeCacheMan::In()->stageResultBefore = winState;
    Send(Constant::Event::GameOver);
    Port<BattleTutorial>::In().Clear();
    Logic_Stage::In()->InputEmptySpace();
    curWinState = winState;
    // The monsters still on the map stop where they are, for good.
    const std::vector<engine::Ref<Monster>> monsters = cUnit.monsters;  // a state change may touch the list
    for (const engine::Ref<Monster>& entry : monsters) {
        Monster* monster = entry.Get();
        if (monster != nullptr && monster->IsActivating())
            monster->ChangeState(Fsm::State::GameOver, nullptr, true);
    }
    // Counted ahead of EndStage, as StagePerkListener passes conditions on to the perks only while
    // the stage is playing.
    BroadCastPlayInfo(curWinState);
    EndStage();
}

void StageWorld::BroadCastPlayInfo(WinState winState) {
    const std::string id = stageId();
    StageCondition(ConditionKindStage::play, id);
    StageCondition(ConditionKindStage::playTotal, std::nullopt);
    // Giving up counts as losing. A lost or abandoned stage sends play and lose with its id, then
    // playTotal and loseTotal without one.
    const bool lost = winState == WinState::Lose || winState == WinState::GiveUp;
    StageCondition(lost ? ConditionKindStage::lose : ConditionKindStage::win, id);
    StageCondition(lost ? ConditionKindStage::loseTotal : ConditionKindStage::winTotal, std::nullopt);
}

void StageWorld::OnUnitDie(Unit* unit) {
    // Rewards are paid before the win check, which may clear the wave. A null unit or one that is
    // no monster pays nothing but still reaches the check.
    if (unit != nullptr && unit->kind == Unit::Kind::monster) {
        if (auto* monster = dynamic_cast<Monster*>(unit)) Logic_StageWorld::In()->OnMonsterDie(monster);
    }
    WinCheck();
}

void StageWorld::OnStolenTreasure(Monster* monster) {
    // The base books the theft first, so the alert's count and the lose check already leave the
    // stolen treasure out.
    StageBase::OnStolenTreasure(monster);
    AlertTreasureStolen();
    // Loss goes first: if the last treasure leaves with the last monster, the stage is lost and
    // the wave is not cleared.
    if (!LoseCheck()) WinCheck();
}

void StageWorld::OnScreenRemovedClear(Monster* /*monster*/, bool treasureLost) {
    if (treasureLost && LoseCheck()) return;
    WinCheck();
}

void StageWorld::WinCheck() {
    const WaveController* waves = wave.Get();
    if (waves == nullptr || waves->leftMonsterCountBeGenerate > 0) return;
    // Hidden monsters are looked for separately, so one that is digging keeps the wave open even
    // if the alive count below is 0.
    for (const engine::Ref<Monster>& entry : cUnit.monsters) {
        const Monster* monster = entry.Get();
        const Status* status = monster != nullptr ? monster->status() : nullptr;
        if (status != nullptr && status->isDisappear) return;
    }
    if (cUnit.GetLeftAliveUnit(Unit::Kind::monster) <= 0) wave->ClearWave();
}

int32_t StageWorld::LeftTreasureCount() {
    const TreasureRoom* room = treasureRoom.Get();
    // Two treasures in the room and one on the map give 3; a missing room adds 0.
    return cUnit.GetLeftAliveUnit(Unit::Kind::treasure) + (room != nullptr ? room->trCount : 0);
}

bool StageWorld::LoseCheck() {
    const TreasureRoom* room = treasureRoom.Get();
    if ((room != nullptr && room->trCount > 0) || cUnit.GetLeftAliveUnit(Unit::Kind::treasure) > 0)
        return false;
    // The wave is ended before the outcome is set. The result is true even when GameOver ignores
    // the call because the battle was already decided, so callers skip their win check then too.
    if (WaveController* waves = wave.Get()) waves->EndWave();
    GameOver(WinState::Lose);
    return true;
}

void StageWorld::AlertTreasureStolen() {
    const int32_t left = LeftTreasureCount();
    if (left <= 0) {
        UI::Pop_Notice::Show({StringEx::ToLang("notice_lost_alljewels")});
        SoundMan::In()->PlaySfx(SFX_LOST_ALL, 0, false);
        return;
    }
    const engine::SpritePtr icon = DynamicResMan::In()->GetSprite("icon_warning");
    UI::Pop_Notice::SetMsgWithIcon(icon, {StringEx::ToLangForm("notice_lost_jewels", left)})->Open();
    SoundMan::In()->PlaySfx(SFX_LOST_SOME, 0, false);
}

// The switch and the unlock are tested before the roll. Each call rolls anew, so ask once per
// start and keep the answer.
bool StageWorld::IsSkillBonusPossible() {
    if (GameConfig::InOrDefault().skipUserSkillBonus) return false;
    if (!UnlockMan::In()->IsUnlock(UnlockKind::skillBonus)) return false;
    return Rands::Percent(Tables::Rules::Db().data.userSkillBonusPopRate);
}

bool StageWorld::IsResearchSkillBonusPossible() {
    const UserMan* user = UserMan::HasInstance() ? UserMan::In() : nullptr;
    // Without a user or its stats the chance is 0. This rolls anew on each call as well.
    const float chance =
        user != nullptr && user->rStat != nullptr ? user->rStat->Get(STAT::R_RandomUserSkillGet) : 0.0f;
    return Rands::PercentF(chance);
}

// --- the result ---

std::shared_ptr<UI::Pop_StageResult::Data> StageWorld::MakeResult(int32_t star) {
    std::shared_ptr<UI::Pop_StageResult::Data> record = UI::Pop_StageResult::Data::New();
    record->stage = this;
    record->isWin = curWinState == WinState::Win;
    record->stageId = stageId();
    const Tables::Stage::Data* row = tblStage();
    record->chapterId = row != nullptr ? row->chapterId : std::string();
    record->chapterNo = row != nullptr ? row->chapterNo : 0;
    record->stageNo = row != nullptr ? row->stageNo : 0;
    const WaveController* waves = wave.Get();
    // The wave reached, even when it was lost, unlike the cleared count in the battle report.
    record->curWave = waves != nullptr ? waves->curWave : 0;
    record->maxWave = waves != nullptr ? waves->maxWave() : 0;
    record->starCount = star;
    record->assets.Set(engine::ToString(UserData::AssetKind::diamond), data.getDiamond);
    record->assets.Set(engine::ToString(UserData::AssetKind::key), data.getKey);
    record->assets.Set(engine::ToString(UserData::AssetKind::gold), data.getGold);
    return record;
}

// This and the next three methods are thin virtual steps, so a subclass can swap a popup or the
// scene change without touching the routines that wait on them.
UIObject* StageWorld::OpenSkillBonus() {
    return UI::Pop_SkillBonus::Open();
}

UIObject* StageWorld::OpenSelectSkill(int32_t lv) {
    return UI::Pop_SelectSkill::Data::New(lv)->Open();
}

UIObject* StageWorld::OpenStageResult(const std::shared_ptr<UI::Pop_StageResult::Data>& record) {
    return record->Open();
}

void StageWorld::ChangeScene(GameScene scene) {
    GameMan::ChangeScene(scene);
}

// --- the panel and the waves ---

UI::IUIHolder* StageWorld::OpenUI() {
    UIObject* opened = UIObject::OpenWith<UIObject>(UIID::Pan_Stage, UI::StageParam::Of(this));
    // A panel of another type leaves uiStage null, and null is returned although that panel is
    // open. If nothing opened at all, the result is null without a log line here.
    uiStage = dynamic_cast<UI::Pan_Stage*>(opened);
    if (opened != nullptr && !uiStage)
        LogEx::E(Log::Stage,
                 "StageWorld: the opened battle panel is no Pan_Stage: no wave counter or experience bar");
    return uiStage.Get();
}

// The monster id is ignored: all monsters of a stage share the level in its row.
int32_t StageWorld::GetMonsterLv(const std::string& /*monsterId*/) {
    const Tables::Stage::Data* stage = tblStage();
    return stage != nullptr ? stage->stageLv : 1;
}

std::string StageWorld::GetWaveId() {
    const WaveController* waves = wave.Get();
    // Empty when the stage has no wave controller.
    return waves != nullptr ? waves->curWaveId : std::string();
}
