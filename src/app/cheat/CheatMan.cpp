// CheatMan: the developer cheats over the save, the running stage and the developer screens.
#include "app/cheat/CheatMan.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "app/boot/BootLinks.h"
#include "app/boot/ServiceBootLinks.h"
#include "app/cheat/CheatLinks.h"
#include "battle/hud/ManaController.h"
#include "battle/hud/Pop_SkillBonus.h"
#include "battle/hud/skillexp/Pop_UserSkillDesc.h"
#include "battle/traps/Trap.h"
#include "battle/world/GD/DamagableData.h"
#include "battle/world/Monster.h"
#include "battle/world/StageBase.h"
#include "battle/world/StageMan.h"
#include "battle/world/UserSkillMan.h"
#include "data/rules/CondiMan.h"
#include "data/rules/Logic_Reward.h"
#include "data/rules/RewardBox.h"
#include "data/rules/UnlockMan.h"
#include "data/rules/UserMan.h"
#include "data/save/LocalData.h"
#include "data/save/UserDataMan.h"
#include "data/save/UserLvRows.h"
#include "data/tables/Card.h"
#include "data/tables/Chapter.h"
#include "data/tables/Constant.h"
#include "data/tables/Present.h"
#include "data/tables/Research.h"
#include "data/tables/ShopEnums.h"
#include "data/tables/Stage.h"
#include "data/tables/TrapPass.h"
#include "data/tables/Tutorial.h"
#include "data/tables/Unlock.h"
#include "data/tables/UserSkill.h"
#include "engine/text/Format.h"
#include "foundation/DevelopeCommon/Broadcaster.h"
#include "foundation/LogEx.h"
#include "foundation/Port.h"
#include "lobby/Pop_PromotionPackage.h"
#include "progression/Pop_UserLevelUp.h"
#include "ui/UIIDEx.h"
#include "ui/notice/Pop_Alert.h"
#include "ui/notice/Pop_Notice.h"

namespace {

using Events = Constant::Event;

// Carries out developer cheats by changing the save, the running stage or the popups directly. A
// save cheat typically checks HasSave, changes the data through UserDataMan, writes it with Save,
// then broadcasts refresh events and shows an alert; a stage cheat gets its target from Stage or
// UserSkillMan and gives up with a log line when there is none. Operations that need the trap-pass
// or research screen go through CheatLinks. The boot reaches four of the cheats through
// CheatBootLinks. Events are sent so that having no listener is acceptable, as a cheat may run
// while the screen concerned is closed.
void Send(const char* event) {
    DevelopeCommon::Broadcaster<>::SendEvent(event, DevelopeCommon::TypeOfMessage::dontRequireReceiver);
}

LocalData& Data() {
    return UserDataMan::data();
}

// A hit no unit survives: no attacker, no extra effect.
GD::DamagableData LethalHit() {
    return GD::DamagableData::New(1e11f, nullptr, GD::FxType::normal, GD::DmgType::normal, GD::RangeType::melee, "");
}

// Without a UserMan the bonus counts as 0, so ticket sums fall back to the tickets without a
// bonus.
int32_t MaxBonus(UserData::TicketKind kind) {
    const UserMan* user = UserMan::In();
    return user != nullptr ? user->GetMaxBonusTicket(kind) : 0;
}

}  // namespace

// --- helpers ---

namespace {

// The boot's developer-flag steps run by the cheats, over the service wrappers' steps.
class CheatBootLinks : public ServiceBootLinks {
public:
    // The cheat object is looked up when the step runs, not at installation, so the links can be
    // installed before a CheatMan exists. The four overrides return true whether or not one is
    // found.
    bool CheatClearStageUntil(int32_t stageNo) override {
        if (CheatMan* cheats = CheatMan::In()) cheats->ClearStageUntil(stageNo);
        return true;
    }
    bool CheatSkipTutorial() override {
        if (CheatMan* cheats = CheatMan::In()) cheats->SkipTutorial();
        return true;
    }
    bool CheatUnlockAll() override {
        if (CheatMan* cheats = CheatMan::In()) cheats->UnlockAll();
        return true;
    }
    bool CheatProvideAllPresent() override {
        if (CheatMan* cheats = CheatMan::In()) cheats->ProvideAllPresent();
        return true;
    }
};

}  // namespace

// CheatBootLinks derives from ServiceBootLinks, so installing it keeps the service steps and
// replaces just the four cheat steps.
void CheatMan::InstallBootLinks() {
    Port<BootLinks>::Install(std::make_shared<CheatBootLinks>());
}

void CheatMan::Alert(std::string_view text) {
    LogEx::L(Log::Cheat, "{0}", text);
    UI::Pop_Alert::Show(text);
}

// Cheats that touch the save call this before Data(). HasInstance is asked before In(), and an
// existing instance is not enough: its database must be open too. The operation name serves the
// log line.
bool CheatMan::HasSave(const char* operation) {
    if (LocalData::HasInstance() && LocalData::In().db) return true;
    LogEx::W(Log::Cheat, "{0}: no save is open, nothing changes", operation);
    return false;
}

// Null means that the reason is already logged, so callers simply return. The StageMan instance is
// tested first because no battle may have been set up.
StageBase* CheatMan::Stage(const char* operation) {
    StageBase* stage = StageMan::HasInstance() ? StageMan::In()->stage.Get() : nullptr;
    if (stage == nullptr) LogEx::W(Log::Cheat, "{0}: no stage is running", operation);
    return stage;
}

void CheatMan::Save() {
    Data().SaveAll();
}

// Records the clear and then announces one win for the stage, so that conditions waiting for it
// advance as after a real victory. beforeStar is the star count held before this clear. It does
// not save, so callers can book many stages in a loop and write once.
void CheatMan::BookStage(const std::string& stageId, int32_t beforeStar, int32_t starCount) {
    UserDataMan::StageClear(stageId, beforeStar, starCount);
    CondiMan::In()->BroadCast(ConditionKind::Stage, ConditionKindStage::win, stageId, 1);
}

// An id without a table row is ignored and leaves no mark in the save.
void CheatMan::GrantPresent(const std::string& presentId) {
    const Tables::Present::Data* row = Tables::Present::Get(presentId);
    if (row == nullptr) return;
    // Marked first: the grant writes the save, and the mark must go with it, or the present would
    // be given again after a restart.
    Data().playInfo()->SetReceivePresent(row->id);
    row->reward.ToUserData();
}

// --- cards ---

void CheatMan::AddAllCard(int32_t count) {
    if (!HasSave("AddAllCard")) return;
    Data().cards()->AddAllCard(count);
    Send(Events::RefreshSlots);
    Send(Events::RefreshLobby);
    Save();
    Alert(engine::Format("모든 카드획득 + {0}", count));
}

void CheatMan::GetAllUnlockCards() {
    if (!HasSave("GetAllUnlockCards")) return;
    UserData::Cards* cards = Data().cards();
    for (const auto& [id, row] : Tables::Card::Db().data) {
        // Cards already owned are skipped, so their counts stay as they are and a second run adds
        // nothing.
        if (!cards->IsHave(id)) cards->AddCard(id, 1);
    }
    Save();
    Send(Events::RefreshSlots);
    Send(Events::RefreshLobby);
    Alert(engine::Format("모든 언락 카드획득 + {0}", 1));
}

void CheatMan::AddAllCardLv(int32_t adder) {
    if (!HasSave("AddAllCardLv")) return;
    Data().cards()->AddAllCardLv(adder);
    Save();
    Send(Events::RefreshAsset);
    Send(Events::RefreshCard);
    Alert(engine::Format("모든 카드레벨 증가 + {0}", adder));
}

// --- the running stage ---

void CheatMan::KillAllEnemy() {
    StageBase* stage = Stage("KillAllEnemy");
    if (stage == nullptr) return;
    // A copy: a dying monster leaves the stage's lists while the walk goes on.
    const std::vector<engine::Ref<Monster>> monsters = stage->cUnit.monsters;
    // The walk goes from the newest entry to the oldest, and an entry whose reference has become
    // null is passed over.
    for (auto it = monsters.rbegin(); it != monsters.rend(); ++it) {
        if (Monster* monster = it->Get()) monster->TakeDamage(LethalHit());
    }
    UI::Pop_Notice::Show({"몬스터죽임 ! ! !"});
}

void CheatMan::KillAllTrap() {
    StageBase* stage = Stage("KillAllTrap");
    if (stage == nullptr) return;
    // A copy for the same reason as in KillAllEnemy: traps may leave the stage's list while they
    // are being hit.
    const std::vector<engine::Ref<Trap>> traps = stage->cUnit.traps;
    for (auto it = traps.rbegin(); it != traps.rend(); ++it) {
        if (Trap* trap = it->Get()) trap->TakeDamage(LethalHit());
    }
    UI::Pop_Notice::Show({"함정 다 죽임 ! !"});
}

void CheatMan::AddMana(int32_t value) {
    StageBase* stage = Stage("AddMana");
    if (stage == nullptr) return;
    ManaController* mana = stage->manaCon.Get();
    if (mana == nullptr) {
        LogEx::W(Log::Cheat, "AddMana: the stage has no mana");
        return;
    }
    mana->GetMana(value);
    UI::Pop_Notice::Show({"마나증가 ! ! !"});
}

void CheatMan::MergeLvUp() {
    StageBase* stage = Stage("MergeLvUp");
    if (stage == nullptr) return;
    // A stage can exist without being in play, for example before it starts or after it ends, and
    // merging is refused then.
    if (!stage->IsPlaying()) {
        LogEx::L(Log::Cheat, "MergeLvUp: the stage is not playing");
        return;
    }
    // Merge runs over a copy, so a change it makes to the stage's trap list cannot disturb this
    // loop.
    const std::vector<engine::Ref<Trap>> traps = stage->cUnit.traps;
    for (const engine::Ref<Trap>& ref : traps) {
        if (Trap* trap = ref.Get()) trap->Merge();
    }
    Alert("강화+1");
}

void CheatMan::GetSkill(const std::string& skillId) {
    UserSkillMan* perks = UserSkillMan::In();
    if (perks == nullptr) {
        LogEx::W(Log::Cheat, "GetSkill: no battle is running");
        return;
    }
    perks->data.AddSkill(skillId);
    // The row is needed just for the popup's picture and texts; the skill has been added by then,
    // and the alert follows either way.
    if (const Tables::UserSkill::Data* row = Tables::UserSkill::Get(skillId))
        UI::Pop_UserSkillDesc::Open(row->GetSprite(), row->GetName(), row->GetDesc());
    Alert("스킬획득 " + skillId);
}

void CheatMan::GetAllUserSkill() {
    UserSkillMan* perks = UserSkillMan::In();
    if (perks == nullptr) {
        LogEx::W(Log::Cheat, "GetAllUserSkill: no battle is running");
        return;
    }
    perks->GetAllSkill();
    Alert("모든유저스킬+1");
}

void CheatMan::UserSkillReset() {
    UserSkillMan* perks = UserSkillMan::In();
    if (perks == nullptr) {
        LogEx::W(Log::Cheat, "UserSkillReset: no battle is running");
        return;
    }
    perks->ClearAll();
    Alert("모든유저스킬삭제");
}

// --- stage progress ---

void CheatMan::ClearAllStage() {
    if (!HasSave("ClearAllStage")) return;
    const UserData::Stages* stages = Data().stages();
    // The present star count is read right before its stage is booked, so it is the value from
    // before this clear.
    for (const auto& [id, row] : Tables::Stage::Db().data) BookStage(id, stages->GetStarCount(id), 1);
    // Runs after the loop, when all the clears are booked, so that unlocks depending on several
    // stages see the final state.
    UnlockMan::In()->CheckAlreayUnlocks();
    Save();
    Send(Events::RefreshLobby);
    Send(Events::ALL_STAR_REWARD_RECEIVED);
    Alert("모든 챕터의 모든 스테이지 전체 별 1 클리어");
}

void CheatMan::ClearAllStageInChapter(int32_t starCount) {
    if (!HasSave("ClearAllStageInChapter")) return;
    // The chapter is the one held in the cached data, so the cheat follows the player's current
    // selection and leaves other chapters alone.
    const std::string chapterId = UserDataMan::cacheData()->chapterId();
    const UserData::Stages* stages = Data().stages();
    for (const Tables::Stage::Data* row : Tables::Stage::GetStagesInChapter(chapterId, false))
        BookStage(row->id, stages->GetStarCount(row->id), starCount);
    UnlockMan::In()->CheckAlreayUnlocks();
    Save();
    Send(Events::RefreshLobby);
    Send(Events::ALL_STAR_REWARD_RECEIVED);
    Alert(engine::Format("현재 챕터 : {0}의 스테이지 전체 별{1} 클리어", chapterId, starCount));
}

// Clears stages of the first normal chapter up to and including number no, with one star each.
// With no = 3 and stage 1 already starred, stages 2 and 3 are booked. It also marks the matching
// tutorials and hands out the presents that have become receivable. Being a boot step as well, it
// sends no refresh event and shows no alert.
void CheatMan::ClearStageUntil(int32_t no) {
    if (!HasSave("ClearStageUntil")) return;
    const std::string chapterId = Tables::Chapter::GenChapterID(ChapterDiffKind::normal, 1);
    const UserData::Stages* stages = Data().stages();
    for (const Tables::Stage::Data* row : Tables::Stage::GetStagesInChapter(chapterId, true)) {
        // Skips instead of stopping, so the result does not depend on the order of the rows.
        // Stages with a star are left alone, which is why BookStage can be given 0 as the earlier
        // count.
        if (row->stageNo > no || stages->GetStarCount(row->id) > 0) continue;
        BookStage(row->id, 0, 1);
        SetTutorialStampPlayedInStage(row->id);
    }
    // Comes after the bookings, because which presents are receivable can depend on the stages
    // just cleared.
    ProvidePresent();
    Save();
}

// Marks the tutorials whose condition targets this stage as played, so that they do not start
// later for a stage the cheat has passed. Conditions without a target are skipped. It does not
// save; ClearStageUntil does that at its end.
void CheatMan::SetTutorialStampPlayedInStage(const std::string& stageId) {
    if (!HasSave("SetTutorialStampPlayedInStage")) return;
    UserData::PlayInfo* playInfo = Data().playInfo();
    for (const auto& [id, row] : Tables::Tutorial::Db().data) {
        if (row.condi.target && *row.condi.target == stageId) playInfo->SetTutorialPlayed(row.id);
    }
}

void CheatMan::RestStageProgressData() {
    if (!HasSave("RestStageProgressData")) return;
    Data().stages()->SetStartData();
    Save();
    Send(Events::RefreshAsset);
    Send(Events::RefreshWorld);
    Alert("스테이지 진행도 리셋");
}

// --- presents, tutorials, unlocks ---

void CheatMan::ProvidePresent() {
    if (!HasSave("ProvidePresent")) return;
    // The ids are gathered before the first grant, because granting marks presents as received and
    // so changes the set being asked for. A present that becomes receivable through one of these
    // grants has to wait for the next call.
    std::vector<std::string> ids;
    for (const Tables::Present::Data* row : Tables::Present::GetReceivablePresents()) ids.push_back(row->id);
    for (const std::string& id : ids) GrantPresent(id);
    Save();
}

void CheatMan::ProvideAllPresent() {
    if (!HasSave("ProvideAllPresent")) return;
    const UserData::PlayInfo* playInfo = Data().playInfo();
    std::vector<std::string> ids;
    for (const auto& [id, row] : Tables::Present::Db().data) {
        // Unlike ProvidePresent, this does not ask whether a present is receivable yet; having
        // been received already is the one thing that excludes it.
        if (!playInfo->IsReceivedPresent(row.id)) ids.push_back(row.id);
    }
    for (const std::string& id : ids) GrantPresent(id);
    Save();
}

void CheatMan::SkipTutorial() {
    if (!HasSave("SkipTutorial")) return;
    UserData::PlayInfo* playInfo = Data().playInfo();
    // The mark is set for the whole table, whatever a tutorial's condition or present state.
    for (const auto& [id, row] : Tables::Tutorial::Db().data) playInfo->SetTutorialPlayed(row.id);
    Save();
}

void CheatMan::UnlockAll() {
    if (!HasSave("UnlockAll")) return;
    // The conditions are announced as met before UnlockMan opens everything, so that listeners to
    // those conditions move along with the unlocks.
    for (const auto& [id, row] : Tables::Unlock::Db().data) CondiMan::In()->BroadCastCondi(row.condi.GetKey(), 1);
    UnlockMan::In()->UnlockAll();
    Save();
    Send(Events::RefreshLobby);
}

void CheatMan::KillCountUp(int32_t count) {
    if (!HasSave("KillCountUp")) return;
    // The count goes out in one broadcast instead of one per kill, and it is booked on a single
    // fixed id.
    CondiMan::In()->BroadCast(ConditionKind::Kill, ConditionKindKill::kill, std::string("10101"), count);
    Save();
}

// --- assets, level, tickets ---

void CheatMan::ClearAsset(UserData::AssetKind kind) {
    if (!HasSave("ClearAsset")) return;
    Data().asset()->Set(kind, 0);
    Save();
    Send(Events::RefreshAsset);
    Send(Events::RefreshWorld);
    Alert(engine::Format("{0} 초기화", engine::ToString(kind)));
}

void CheatMan::AddAsset(UserData::AssetKind kind, int32_t amount) {
    if (!HasSave("AddAsset")) return;
    // The amount is passed on as given, so limits or negative amounts are a matter for AddVal.
    Data().asset()->AddVal(kind, amount);
    Save();
    Send(Events::RefreshAsset);
    Send(Events::RefreshSlots);
    Send(Events::RefreshWorld);
    Alert(engine::Format("{0} 증가  +{1}", engine::ToString(kind), amount));
}

void CheatMan::ClearUserLv() {
    if (!HasSave("ClearUserLv")) return;
    Data().userInfo()->SetStartData();
    Save();
    Send(Events::RefreshAsset);
    Send(Events::RefreshWorld);
    Alert("유저레벨 초기화");
}

void CheatMan::AddUserLv(int32_t adder) {
    if (!HasSave("AddUserLv")) return;
    UserData::UserInfo* info = Data().userInfo();
    const std::optional<int32_t> maxLv = UserData::UserLvRows::GetMaxLv();
    // An unknown maximum, when the level table yields none, is treated like a reached one: nothing
    // is added and no popup opens.
    if (!maxLv || info->lv >= *maxLv) {
        Alert(engine::Format("이미 최대 레벨 + {0}", info->lv));
        return;
    }
    // Taken before AddLv changes the level, since the popup shows the step from the old level to
    // the new one.
    const int32_t before = info->lv;
    info->AddLv(adder);
    Save();
    Send(Events::RefreshAsset);
    Send(Events::RefreshWorld);
    Alert(engine::Format("유저레벨 증가 + {0}", adder));
    // The sum is formed in 64 bits so that a huge adder cannot overflow, and is then capped: at
    // level 48 with a maximum of 50, adding 5 gives min(50, 53) = 50, and the popup shows 48 to
    // 50.
    const int32_t reached = static_cast<int32_t>(std::min<int64_t>(*maxLv, static_cast<int64_t>(before) + adder));
    UIIDEx::Open(UIID::Pop_UserLevelUp, std::make_shared<UI::Pop_UserLevelUp::Data>(before, reached));
}

void CheatMan::RestAllData() {
    if (!HasSave("RestAllData")) return;
    UserDataMan::ResetAllUserData();
    // UnlockMan holds unlock data of its own and is reset along with the save, before Save writes
    // the result.
    UnlockMan::In()->ResetAllData();
    Save();
    Send(Events::RefreshAsset);
    Send(Events::RefreshWorld);
    Alert("데이터리셋");
}

void CheatMan::RefillTicket() {
    if (!HasSave("RefillTicket")) return;
    Data().tickets()->Clear();
    // The bonus box is reset together with the tickets, so both start afresh in the same save.
    Data().bonusBox()->Reset();
    Save();
    Send(Events::RefreshAsset);
    Send(Events::RefreshWorld);
    Alert("티켓리셋");
}

void CheatMan::SetEnergyZero() {
    if (!HasSave("SetEnergyZero")) return;
    (*Data().tickets())[UserData::TicketKind::energy].SetZero();
    Save();
    Send(Events::RefreshAsset);
    Send(Events::RefreshWorld);
    Alert("에너지0으로");
}

void CheatMan::UseEnergy(int32_t val) {
    if (!HasSave("UseEnergy")) return;
    if (!(*Data().tickets())[UserData::TicketKind::energy].UseTickets(val, MaxBonus(UserData::TicketKind::energy)))
        LogEx::L(Log::Cheat, "UseEnergy: fewer than {0} energy tickets, none spent", val);
    Save();
    Send(Events::RefreshAsset);
    Send(Events::RefreshWorld);
    Alert(engine::Format("에너지 소모 {0}", val));
}

// --- shop, boxes, passes, research ---

void CheatMan::DailyPackageReset() {
    if (!HasSave("DailyPackageReset")) return;
    Data().shop()->ResetDailyPacakge();
    Save();
    Alert("데일리패키지 리셋");
    Send(Events::RefreshShop);
}

void CheatMan::SupportBoxOpen() {
    if (!HasSave("SupportBoxOpen")) return;
    // The total takes in the bonus tickets from MaxBonus, not just the basic ones. The box popup
    // opens when at least one is left; at 0 the alert is all that appears.
    const int32_t left = (*Data().tickets())[UserData::TicketKind::supportBox].CalcTotalCount(
        MaxBonus(UserData::TicketKind::supportBox));
    Alert(engine::Format("지원상자 티켓 남은 수 : {0}", left));
    if (left > 0) UIIDEx::Open(UIID::Pop_SupportBox);
}

void CheatMan::SkillBonusOpen() {
    UI::Pop_SkillBonus::Open();
}

void CheatMan::OpenPromotionPack(const std::string& product) {
    UIIDEx::Open(UIID::Pop_PromotionPackage, std::make_shared<UI::Pop_PromotionPackage::Param>(product));
}

void CheatMan::TrapPassPointUp(int32_t upper) {
    if (!HasSave("TrapPassPointUp")) return;
    UserDataMan::AddAsset(UserData::AssetKind::trapPassPoint, upper);
    Save();
    Send(Events::REFRESH_TRAP_PASS);
}

// Takes the receivable steps of both tracks and gathers their rewards in one box, so that the
// player sees a single opening instead of one per step. The parameter has no effect.
void CheatMan::TrapPassRcvAllReward(int32_t /*upper*/) {
    if (!HasSave("TrapPassRcvAllReward")) return;
    CheatLinks& links = CheatLinks::In();
    // The default links answer that nothing is receivable, so without this check the cheat would
    // end silently instead of logging why.
    if (!links.HasTrapPass()) {
        LogEx::W(Log::Cheat,
                 "the trap-pass screen is not built yet: UI.TrapPass.IsReceivable is missing, no trap-pass "
                 "step is taken");
        return;
    }
    auto box = std::make_shared<RewardBox>();
    // The step is marked as received before its reward is collected, and a step that is not
    // receivable adds nothing. A step without a reward on this track is still marked.
    const auto take = [&](UserData::TrapPassKind kind, const Tables::TrapPass::Data& row) {
        if (!links.TrapPassIsReceivable(kind, row.index)) return;
        links.TrapPassReceivePassReward(kind, row.index);
        if (const Reward* reward = row.GetReward(kind)) box->AddItem(*reward, true);
    };
    for (const Tables::TrapPass::Data& row : Tables::TrapPass::Db().data) {
        take(UserData::TrapPassKind::normal, row);
        take(UserData::TrapPassKind::pass, row);
    }
    if (box->HasContent()) {
        // The rewards go into the user data before the box is opened, so they do not depend on the
        // opening screen being played through.
        box->ToUserData();
        Logic_Reward::In()->OpenRewardBox(Contents::TrapPass, box, BoxOpenKind::Various, false);
    } else {
        Save();  // the steps taken without a reward are kept all the same
    }
    Send(Events::REFRESH_TRAP_PASS);
    Send(Events::RefreshLobby);
    Send(Events::RefreshAsset);
}

void CheatMan::AllReearchLvUp(int32_t upper) {
    if (!HasSave("AllReearchLvUp")) return;
    CheatLinks& links = CheatLinks::In();
    // The default links report research as locked, so without this check the loop would skip all
    // rows with no explanation in the log.
    if (!links.HasResearch()) {
        LogEx::W(Log::Cheat,
                 "the research screen is not built yet: UI.Research.IsLocked is missing, no research level "
                 "changes");
        return;
    }
    UserData::Researchs* researchs = Data().researchs();
    for (const auto& [id, row] : Tables::Research::Db().data) {
        // Locked research keeps its level. The row's maxLv goes along as the limit for the raise,
        // as upper may be larger than the levels left.
        if (!links.ResearchIsLocked(id)) researchs->LvUp(id, upper, row.maxLv);
    }
    Save();
}
