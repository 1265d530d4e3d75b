// WaveController: the wave start with its early-start bonus, the group and party spawning, and the
// clear with its token draw, skill picks and the next wave.
#include "battle/world/WaveController.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/pools/PoolFactory.h"
#include "app/sound/SoundMan.h"
#include "battle/hud/ManaController.h"
#include "battle/hud/UIDropMana.h"
#include "battle/hud/panel/Pan_Stage.h"
#include "battle/hud/wave/Pop_SelectSkill.h"
#include "battle/hud/wave/UIToken.h"
#include "battle/world/BattleTutorial.h"
#include "battle/world/Logic_CardController.h"
#include "battle/world/Logic_Stage.h"
#include "battle/world/Logic_StageWorld.h"
#include "battle/world/StageMan.h"
#include "battle/world/StageWorld.h"
#include "battle/world/Token.h"
#include "battle/world/UserSkillMan.h"
#include "data/rules/CondiMan.h"
#include "data/rules/RuntimeCacheMan.h"
#include "data/save/LocalData.h"
#include "data/save/UserDataMan.h"
#include "data/tables/AutoSettings.h"
#include "data/tables/Constant.h"
#include "data/tables/MonsterGroup.h"
#include "foundation/DevelopeCommon/Broadcaster.h"
#include "foundation/LogEx.h"
#include "foundation/Port.h"
#include "ui/UIObject.h"

namespace {

using DevelopeCommon::Broadcaster;
using DevelopeCommon::TypeOfMessage;
using Events = Constant::Event;

// Seconds of game time.
constexpr float kClearPause = 0.5f;
// Waited before the stage's tokens are read, so tokens added to its list during this second are
// still collected.
constexpr float kTokenDrawDelay = 1.0f;
// Waited after each token sent off, so ten live tokens take about 1 s to leave the map.
constexpr float kTokenInterval = 0.1f;
constexpr float kSkillPickDelay = 1.5f;
constexpr float kReadyPause = 1.0f;
constexpr float kRetrievePause = 1.0f;

// For events without a payload. A missing listener is acceptable, so the wave flow doesn't depend
// on a panel being there.
void Send(const char* eventName) {
    Broadcaster<>::SendEvent(eventName, TypeOfMessage::dontRequireReceiver);
}

// Table reads give none for a missing row (already logged by the table) or a table not loaded, so a
// broken row stops one operation, not the battle; what a throwing read would raise is logged here.
void LogMiss(const std::string& error) {
    if (!error.empty()) LogEx::E(Log::Stage, "WaveController: {0}", error);
}

// The table is checked with TryDb before Get is called, so a table that isn't loaded gives a
// logged error and null instead of a lookup. Callers must handle null for both that case and a
// missing row.
template <class Table>
const typename Table::Data* RowOf(std::string_view id) {
    std::string error;
    const bool loaded = Table::TryDb(&error) != nullptr;
    LogMiss(error);
    return loaded ? Table::Get(id) : nullptr;
}

}  // namespace

// --- read-only values ---

std::string WaveController::curStageId() const {
    if (!LocalData::HasInstance()) return {};
    const UserData::GameCache* cache = UserDataMan::cacheData();
    return cache != nullptr ? cache->stageId : std::string();
}

const Tables::Stage::Data* WaveController::tblStage() const {
    const std::string id = curStageId();
    return RowOf<Tables::Stage>(id);
}

const Tables::Wave::Data* WaveController::tblWave() const {
    const std::string id = curStageId();
    std::string error;
    const Tables::Wave::Data* row = Tables::Stage::TryGetCurWaveData(id, curWave, &error);
    LogMiss(error);
    return row;
}

// A missing count reads as 0. As curWave starts at 1, isLastWave() is then true and a clear takes
// the winning branch.
int32_t WaveController::maxWave() const {
    const std::string id = curStageId();
    std::string error;
    const std::optional<int32_t> count = Tables::Stage::TryGetTotalWaveCount(id, &error);
    LogMiss(error);
    return count.value_or(0);
}

int32_t WaveController::curChapterNo() const {
    const Tables::Stage::Data* stage = tblStage();
    return stage != nullptr ? stage->chapterNo : 0;
}

int32_t WaveController::curStageNo() const {
    const Tables::Stage::Data* stage = tblStage();
    return stage != nullptr ? stage->stageNo : 0;
}

ChapterDiffKind WaveController::diffkind() const {
    const Tables::Stage::Data* stage = tblStage();
    return stage != nullptr ? stage->chapDiff : ChapterDiffKind{};
}

// --- operations ---

void WaveController::Init(StageWorld* stage) {
    // Resets the wave position but stops no routine. Fin or Stop does that.
    _stage = stage;
    groups.clear();
    state = WaveState::Idle;
    curWave = 1;
    RuntimeCacheMan::In()->stageWaveCount = 0;
}

void WaveController::StartWave(float leftTime) {
    if (state != WaveState::Idle) return;
    // The row is checked before the sound, the bonus and the perk, so a wave that doesn't exist
    // has none of these effects.
    const Tables::Wave::Data* row = tblWave();
    if (row == nullptr) {
        LogEx::E(Log::Stage, "WaveController: stage {0} has no wave {1}; the wave does not start",
                 curStageId(), curWave);
        return;
    }
    SoundMan::In()->PlayOneshot(SFX_WAVE_START);
    // The bonus rewards an early start. When the countdown has run out, leftTime is 0 and the
    // bonus calculation is skipped.
    const int32_t bonus = leftTime > 0 ? Logic_StageWorld::In()->GetWaveDelaySkipManaBonus(leftTime) : 0;
    if (bonus > 0) {
        StageWorld* stage = _stage.Get();
        UI::Pan_Stage* panel = stage != nullptr ? stage->uiStage.Get() : nullptr;
        UI::UIDropMana::Gen(panel != nullptr ? panel->trfWaveCounter() : nullptr, bonus, true);
        if (stage != nullptr && stage->manaCon) stage->manaCon->GetMana(bonus);
    }
    if (UserSkillMan* perks = UserSkillMan::In()) perks->GetWaveStartMana();

    // Several waves may share one row, so the drawn groups are forgotten just when the row
    // changes. If waves 1 to 3 use the same row, wave 3 draws with the groups of waves 1 and 2 in
    // the list.
    if (row->id != curWaveId) {
        groups.clear();
        curWaveId = row->id;
    }
    const std::string group = DrawGroup(*row);
    if (group.empty()) {
        LogEx::E(Log::Stage, "WaveController: wave row {0} has no monster group; the wave does not start",
                 row->id);
        return;
    }
    // Recorded before spawning starts, so the next draw from this row knows the group has been
    // used.
    groups.push_back(group);
    GenerateWave(group);
    ++RuntimeCacheMan::In()->stageWaveCount;
}

std::string WaveController::DrawGroup(const Tables::Wave::Data& row) {
    // For a row with groups A and B, the first two waves take one each. The third finds none left,
    // the list is emptied, and A or B can come again. A row without groups skips the retry and
    // gives an empty string.
    std::optional<std::string> pick = row.GetRandGroup(groups);
    if (!pick && !row.monsterGroups.empty()) {
        // More waves than groups in the row: rather than never drawing again, its draws start over.
        LogEx::E(Log::Stage, "WaveController: wave row {0} has drawn all its groups; its draws start over",
                 row.id);
        groups.clear();
        pick = row.GetRandGroup(groups);
    }
    return pick.value_or(std::string());
}

void WaveController::GenerateWave(const std::string& monsterGroup) {
    curGroup = monsterGroup;
    // A second call replaces the running group instead of letting two spawn side by side.
    if (groupGenCo) StopRoutine(groupGenCo);
    groupGenCo = StartRoutine(GroupGenCo(monsterGroup));
}

// The group id is taken by value because the routine outlives the caller's string. The state turns
// Running before the first wait, which makes StartWave refuse another start from then on.
engine::Routine WaveController::GroupGenCo(std::string monsterGroup) {
    state = WaveState::Running;
    const Tables::MonsterGroup::Data* row = RowOf<Tables::MonsterGroup>(monsterGroup);
    // A copy: the parties outlive this step, and the table may be reloaded meanwhile.
    const std::vector<Tables::MonsterGroup::Party> parties =
        row != nullptr ? row->parties : std::vector<Tables::MonsterGroup::Party>{};
    // The total covers all parties before the first one spawns. Parties of 5 and 3 monsters give
    // 8, and after the first party 3 are still to come, so the count reaches 0 only when the whole
    // group has spawned.
    int32_t total = 0;
    for (const Tables::MonsterGroup::Party& party : parties)
        total += static_cast<int32_t>(party.monsters.size());
    curWaveGenMonsterCount = total;
    leftMonsterCountBeGenerate = total;
    Broadcaster<int32_t>::SendEvent(Events::WaveGroupGenStart, row != nullptr ? row->groupCount : 0,
                                    TypeOfMessage::dontRequireReceiver);

    // A party's delay counts from the end of the party before it, including the wait after its
    // last monster. With 3 monsters, a term of 1 s and a next delay of 2 s, the next party begins
    // 5 s after the first monster.
    for (const Tables::MonsterGroup::Party& party : parties) {
        co_await engine::wait::Seconds(party.delay);
        // A finished party clears this handle itself, so one still held here comes from a group
        // that was replaced while spawning. It is stopped so that its monsters don't mix with this
        // group's.
        if (monsterGenCo) {
            StopRoutine(monsterGenCo);
            monsterGenCo = engine::Routine();
        }
        engine::Routine spawning = StartRoutine(MonsterGenCo(party.monsters, party.term));
        // A party that spawns nothing ends inside the start; the handle is kept only while it runs.
        if (spawning.IsRunning()) monsterGenCo = spawning;
        co_await spawning;
        Send(Events::WaveGroupGenComplete);
    }
}

// The list is a copy, as the loop is suspended between monsters. The count drops right after each
// spawn, before the wait, so it is already correct while the routine sleeps.
engine::Routine WaveController::MonsterGenCo(std::vector<std::string> monsters, float term) {
    Send(Events::WavePartyGenStart);
    for (const std::string& monsterId : monsters) {
        Logic_Stage::In()->SpawnMonster(monsterId, curWaveId);
        --leftMonsterCountBeGenerate;
        co_await engine::wait::Seconds(term);
    }
    // Dropping its own handle marks the party as done. GroupGenCo and EndWave would otherwise stop
    // a routine that has already ended.
    monsterGenCo = engine::Routine();
}

void WaveController::EndWave() {
    if (monsterGenCo) StopRoutine(monsterGenCo);
    if (groupGenCo) StopRoutine(groupGenCo);
    monsterGenCo = engine::Routine();
    groupGenCo = engine::Routine();
    // Set before the event goes out, so a listener of WaveClear already sees the wave as ended.
    state = WaveState::Idle;
    Send(Events::WaveClear);
}

void WaveController::ClearWave() {
    // A clear already under way (the wave has ended) is left to finish: a restart would find the
    // wave Idle and end at once, and the next wave would never be made ready.
    if (state == WaveState::Idle && clearWaveCo.IsRunning()) return;
    // A handle held at this point belongs to a finished clear, or to one still running after a new
    // wave has already started. It is replaced by the clear of the current wave.
    if (clearWaveCo) StopRoutine(clearWaveCo);
    clearWaveCo = StartRoutine(ClearWaveCo());
}

engine::Routine WaveController::ClearWaveCo() {
    // A clear without a running wave does nothing. EndWave comes next, before any wait, so that a
    // repeated ClearWave call finds the state Idle and leaves this routine alone.
    if (state != WaveState::Running) co_return;
    EndWave();
    co_await engine::wait::Seconds(kClearPause);
    CondiMan::In()->BroadCast(ConditionKind::Wave, ConditionKindWave::clear, std::nullopt, 1);

    // On the last wave, for example 10 of 10, the stage is won here. No tokens are drawn, no skill
    // is picked and curWave stays at 10. Wave 9 goes on below.
    if (curWave >= maxWave()) {
        Logic_CardController::In()->ClearState();
        if (StageWorld* stage = _stage.Get()) stage->GameOver(StageBase::WinState::Win);
        co_return;
    }
    // The member handle lets Fin stop the draw, while the local copy is the one awaited. Waiting
    // for it keeps the next wave from being made ready while tokens fly or a skill pick is open.
    if (tokenDrawCo) StopRoutine(tokenDrawCo);
    engine::Routine draw = StartRoutine(TokenDrawCo());
    tokenDrawCo = draw;
    co_await draw;

    // Looked up while curWave is still the wave just cleared, so it must stay above the increment.
    const std::optional<std::string> lesson =
        Port<BattleTutorial>::In().GetWaveEndTutorial(curStageId(), curWave);
    if (lesson) {
        engine::Routine lessonCo = Port<BattleTutorial>::In().StartTutorialCo(*lesson, nullptr);
        co_await lessonCo;
    }

    // Raised before the event because tblWave() reads curWave, and listeners are to get the row of
    // the coming wave.
    ++curWave;
    Broadcaster<const Tables::Wave::Data*>::SendEvent(Events::WaveReady, tblWave(),
                                                      TypeOfMessage::dontRequireReceiver);
    co_await engine::wait::Seconds(kReadyPause);
    // With the setting off, this routine ends here and the wave stays Idle until StartWave is
    // called.
    if (AutoSettings::InOrDefault().WaveAutoStart) Send(Events::WaveStart);
}

engine::Routine WaveController::TokenDrawCo() {
    co_await engine::wait::Seconds(kTokenDrawDelay);
    // Fetched after the delay, since the stage may have gone in the meantime.
    StageWorld* stage = _stage.Get();
    if (stage == nullptr) co_return;

    // A copy: recycling a map token takes it off the stage's list.
    const std::vector<engine::Ref<Token>> tokens = stage->cUnit.tokens;
    const std::string waveId = curWaveId;
    const Tables::Wave::Data* row = RowOf<Tables::Wave>(waveId);
    ExpTokenRefresh refresh;
    refresh.expGained = row != nullptr ? row->waveExp : 0;
    // The old experience and level must be read before GetExp, which changes both. The experience
    // is granted at once, so the flying tokens merely show a gain that is already in the data.
    refresh.expBefore = stage->data.exp;
    refresh.lvBefore = stage->data.lv;
    refresh.lvUpCount = stage->data.GetExp(refresh.expGained);
    const int32_t lvAfter = stage->data.lv;

    // Shared with the UI tokens' callbacks, which may arrive after this routine was stopped.
    auto flying = std::make_shared<int32_t>(static_cast<int32_t>(tokens.size()));
    StageMan* stageMan = StageMan::In();
    engine::Transform* hudHolder = stageMan != nullptr ? stageMan->GetHudHolder() : nullptr;
    UI::Pan_Stage* panel = stage->uiStage.Get();
    engine::Transform* expBar = panel != nullptr ? panel->GetExpBarTrf() : nullptr;
    bool first = true;
    // Walks from the last token to the first. The test comes before the decrement, so the unsigned
    // index can't wrap: three tokens give 2, 1, 0, and an empty list gives no pass.
    for (size_t i = tokens.size(); i-- > 0;) {
        Token* token = tokens[i].Get();
        // A destroyed token must still be taken off the count, or the wait below would never end.
        // It doesn't use up `first`, so the next live token carries the refresh.
        if (token == nullptr) {  // destroyed with its scene object
            --*flying;
            continue;
        }
        std::function<void()> arrived = [flying] { --*flying; };
        // The refresh holds the gain of the whole clear, so it goes with one token alone. Sending
        // it with every token would report the same gain repeatedly.
        if (first) {
            arrived = [flying, refresh] {
                Broadcaster<ExpTokenRefresh>::SendEvent(Events::RefreshUserSkillExpToken, refresh,
                                                        TypeOfMessage::dontRequireReceiver);
                --*flying;
            };
            first = false;
        }
        UI::UIToken* uiToken = PoolFactory::GenerateUIToken<UI::UIToken>(
            UITOKEN, hudHolder != nullptr ? &hudHolder->Owner() : nullptr);
        if (uiToken != nullptr)
            uiToken->Activate(token->Tf().Position(), expBar, std::move(arrived));
        else
            arrived();  // no UI token to fly: it counts as arrived
        token->Recycle();
        co_await engine::wait::Seconds(kTokenInterval);
    }
    // The count starts at the number of tokens and loses one for each arrival, destroyed token or
    // token without a UI object. With no tokens it is 0 from the start and the wait passes.
    engine::wait::Until allArrived([flying] { return *flying <= 0; });
    co_await allArrived;

    if (refresh.lvUpCount > 0) {
        co_await engine::wait::Seconds(kSkillPickDelay);
        Logic_CardController::In()->ClearState();
        // The picks open one after another, one for each level gained. Going from level 3 to 5
        // gives lvUpCount 2 and lvAfter 5, so the picks are for 5 - 2 + 1 = 4 and then 5.
        for (int32_t i = 0; i < refresh.lvUpCount; ++i) {
            const engine::Ref<UIObject> pick = OpenSelectSkill(lvAfter - refresh.lvUpCount + 1 + i);
            // A popup that never opened or has since been destroyed counts as closed, so the clear
            // can't hang on it.
            engine::wait::Until closed([pick] { return !pick || pick->isClosed; });
            co_await closed;
        }
    }
    // Comes after the skill picks, so a retrieval perk chosen just now can already act.
    if (UserSkillMan* perks = UserSkillMan::In(); perks != nullptr && perks->DoTreasureRetrieve())
        co_await engine::wait::Seconds(kRetrievePause);
}

// Just stops the routines. Unlike EndWave it leaves the state as it is and sends no WaveClear, so
// the end of a battle isn't taken for a cleared wave.
void WaveController::Fin() {
    for (engine::Routine* handle : {&clearWaveCo, &tokenDrawCo, &groupGenCo, &monsterGenCo}) {
        if (*handle) StopRoutine(*handle);
    }
}

void WaveController::Stop() {
    StopAllRoutines();
}

UIObject* WaveController::OpenSelectSkill(int32_t lv) {
    return UI::Pop_SelectSkill::Data::New(lv)->Open();
}
