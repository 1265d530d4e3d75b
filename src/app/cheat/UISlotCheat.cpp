// UI::UISlotCheat: the slot's set-up, its pool round trip and what each cheat kind does.
#include "app/cheat/UISlotCheat.h"

#include <utility>

#include "app/cheat/CheatLinks.h"
#include "app/cheat/CheatMan.h"
#include "battle/world/GTimer.h"
#include "battle/world/StageBase.h"
#include "battle/world/StageMan.h"
#include "data/save/LocalData.h"
#include "data/save/UserDataMan.h"
#include "data/tables/Stage.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/UICanvas.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "foundation/LogEx.h"
#include "progression/Pop_LuckyBox.h"
#include "ui/UIGame.h"
#include "ui/UIIDEx.h"
#include "ui/UIObject.h"
#include "ui/text/UIText.h"

namespace UI {

namespace {

using UserData::AssetKind;

// The saved PVP score; 0 without an open save.
int32_t SavedPvpScore() {
    // Without a save or without PVP data the score counts as 0, so the message below can be built
    // either way.
    if (!LocalData::HasInstance()) return 0;
    const UserData::PvpInfo* pvp = LocalData::In().pvpInfo();
    return pvp != nullptr ? pvp->myInfo.score : 0;
}

// The direction becomes the sign of the amount: with value 100, up sends 100 and down sends -100,
// while the message shows 100 in both cases. The current score is read after the change has been
// made. When the link returns false, no message appears.
void PvpScore(int32_t value, bool up) {
    if (!CheatLinks::In().PvpAddScore(up ? value : -value)) return;
    CheatMan::Alert(engine::Format(up ? "PVP 점수 + {0} 현재 점수 {1}" : "PVP 점수 - {0} 현재 점수 {1}", value,
                                   SavedPvpScore()));
}

void PlayPvp(bool invader) {
    CheatLinks::In().PvpMatchingDirectly(invader);
}

void GameClear() {
    // The stage is taken as a Ref before any UI closes, and is resolved again further down. If
    // closing the top object makes the stage go away, the code reaches the warning instead of
    // using a dead pointer.
    engine::Ref<StageBase> stage(StageMan::HasInstance() ? StageMan::In()->stage.Get() : nullptr);
    if (UIGame* game = UIGame::In()) {
        if (UIObject* top = game->GetLastOpened()) top->Close();
    }
    if (StageBase* current = stage.Get()) {
        current->GameOver(StageBase::WinState::Win);
    } else {
        LogEx::W(Log::Cheat, "GameClear: no stage is running");
    }
}

void LuckyBoxOpen() {
    // Each lookup depends on the one before: an open save, then the cached game data, then the
    // table row of its stage id. A miss at any step leaves stage null, so one check below covers
    // them all.
    const UserData::GameCache* cache = LocalData::HasInstance() ? UserDataMan::cacheData() : nullptr;
    const Tables::Stage::Data* stage = cache != nullptr ? Tables::Stage::Get(cache->stageId) : nullptr;
    if (stage == nullptr) {
        LogEx::W(Log::Cheat, "LuckyBoxOpen: no stage is selected");
        return;
    }
    // The box is opened for the difficulty of the selected stage, passed as its text form.
    Pop_LuckyBox::Open(std::string(engine::ToString(stage->stageDiff)));
}

}  // namespace

UISlotCheat::UISlotCheat(const UISlotCheat& other)
    : UISlot(other), kind(other.kind), cheatValue(other.cheatValue), txt(other.txt), button(other.button) {}

// The tap handler is added here and not in Init, because Init runs each time a slot is taken from
// the pool. Adding it there would stack handlers on a reused slot, and one tap would run the cheat
// several times.
void UISlotCheat::OnCreate() {
    UISlot::OnCreate();
    if (engine::Button* tap = button.Get())
        tap->onClick.Add(engine::Delegate<void()>(this, &UISlotCheat::OnBtnCheat));
}

// Sets the kind, label and action but leaves cheatValue alone, so a generated slot keeps the value
// it already had. A slot without a text widget is still set up and works without a label.
void UISlotCheat::Init(CheatKind cheatKind, const std::string& text, Action onClick) {
    kind = cheatKind;
    if (UIText* label = txt.Get()) label->SetText(text);
    onCheat = std::move(onClick);
}

UISlotCheat* UISlotCheat::Generate(CheatKind cheatKind, const std::string& text, Action onClick,
                                   engine::Object* holder) {
    UISlot* taken = UISlot::Gen(kTemplate, holder);
    // The pool hands out the base type, so the cast also checks that the template really carries
    // this class. It gives null both for a wrong type and for an empty result, and the next lines
    // tell the two apart.
    auto* slot = dynamic_cast<UISlotCheat*>(taken);
    if (slot == nullptr) {
        if (taken != nullptr) {
            LogEx::E(Log::UI, "the template {0} has no UISlotCheat", kTemplate);
            // The slot was already taken from the pool, so it has to go back before null is
            // returned; otherwise nobody would hold it.
            taken->Recycle();
        }
        return nullptr;
    }
    slot->Init(cheatKind, text, std::move(onClick));
    slot->SetLocalPosition(glm::vec3(0.0f));
    return slot;
}

// The action is dropped before the slot enters the pool, so whatever it captured is released and
// the next user cannot run a stale one. Because this is virtual, callers that hold the slot as its
// base type get the same clean-up.
void UISlotCheat::Recycle() {
    Fin();
    UISlot::Recycle();
}

// Dispatches on the kind the slot was given by its template or by Init. Kinds without an amount
// ignore cheatValue, and only GetSkill uses the stored action. The null check comes first, so
// while CheatMan is gone even the kinds that do not use it do nothing.
void UISlotCheat::OnBtnCheat() {
    CheatMan* cheats = CheatMan::In();
    if (cheats == nullptr) return;  // quitting
    const int32_t value = cheatValue;
    switch (kind) {
        case CheatKind::AddGold: cheats->AddAsset(AssetKind::gold, value); break;
        case CheatKind::AddDiamond: cheats->AddAsset(AssetKind::diamond, value); break;
        case CheatKind::AddFlask: cheats->AddAsset(AssetKind::bluePotion, value); break;
        case CheatKind::AddStar: cheats->AddAsset(AssetKind::star, value); break;
        case CheatKind::AddKey: cheats->AddAsset(AssetKind::key, value); break;
        case CheatKind::AddPvpBoxKey: cheats->AddAsset(AssetKind::pvpBoxKey, value); break;
        case CheatKind::AddAllCard: cheats->AddAllCard(value); break;
        case CheatKind::AddUserLv: cheats->AddUserLv(value); break;
        case CheatKind::AddAllCardLv: cheats->AddAllCardLv(value); break;
        case CheatKind::PvpScoreUp: PvpScore(value, true); break;
        case CheatKind::PvpScoreDown: PvpScore(value, false); break;
        case CheatKind::RefillTicket: cheats->RefillTicket(); break;
        case CheatKind::EnergyZero: cheats->SetEnergyZero(); break;
        case CheatKind::EnergyUse: cheats->UseEnergy(value); break;
        case CheatKind::ResetGold: cheats->ClearAsset(AssetKind::gold); break;
        case CheatKind::ResetDiamond: cheats->ClearAsset(AssetKind::diamond); break;
        case CheatKind::ResetStar: cheats->ClearAsset(AssetKind::star); break;
        case CheatKind::ResetUserLv: cheats->ClearUserLv(); break;
        case CheatKind::ResetStage: cheats->RestStageProgressData(); break;
        case CheatKind::ResetAll: cheats->RestAllData(); break;
        case CheatKind::ClearAllStage: cheats->ClearAllStage(); break;
        // Both chapter kinds share one CheatMan call and differ only in the argument, 1 here and 3
        // for the all-star kind. The slot's cheatValue plays no part.
        case CheatKind::ClearAllStageInChapter: cheats->ClearAllStageInChapter(1); break;
        case CheatKind::ClearAllStageInChapterAllStar: cheats->ClearAllStageInChapter(3); break;
        case CheatKind::GetUnlockCard: cheats->GetAllUnlockCards(); break;
        case CheatKind::UnlockAll: cheats->UnlockAll(); break;
        case CheatKind::SkipAllTutorial: cheats->SkipTutorial(); break;
        case CheatKind::DailyPackageReset: cheats->DailyPackageReset(); break;
        case CheatKind::SupportBoxOpen: cheats->SupportBoxOpen(); break;
        case CheatKind::PromotionPack01: cheats->OpenPromotionPack("limitPackage001"); break;
        case CheatKind::PromotionPack02: cheats->OpenPromotionPack("limitPackage002"); break;
        case CheatKind::NickName: UIIDEx::Open(UIID::Pop_PvpNickName); break;
        case CheatKind::PlayPvpInvasion: PlayPvp(true); break;
        case CheatKind::PlayPvpDefense: PlayPvp(false); break;
        case CheatKind::TrapPassPointUp:
            cheats->TrapPassPointUp(value);
            // The message repeats the amount requested, not a total read back: a slot with value
            // 100 reports 100.
            CheatMan::Alert(engine::Format("트랩패스 포인트 + {0}", value));
            break;
        case CheatKind::TrapPassRcvAllReward:
            cheats->TrapPassRcvAllReward(value);
            CheatMan::Alert("트랩패스 보상 모두 받기");
            break;
        case CheatKind::AllResearchLvUp:
            cheats->AllReearchLvUp(value);
            CheatMan::Alert(engine::Format("연구가능한 모든 연구 레벨업 + {0}", value));
            break;
        case CheatKind::AllResearchLvMax:
            // The same call as the level-up kind above, with a fixed 9999 in place of cheatValue,
            // so the slot's own amount has no effect.
            cheats->AllReearchLvUp(9999);
            CheatMan::Alert("연구가능한 모든 연구 맥스레벨로");
            break;
        case CheatKind::GetMana: cheats->AddMana(value); break;
        case CheatKind::KillAllMonster: cheats->KillAllEnemy(); break;
        case CheatKind::GetSkill:
            // Calling an empty std::function throws, and the action is empty on a slot copied from
            // a template or one that has been recycled, so it is tested first.
            if (onCheat) onCheat();
            break;
        case CheatKind::GameSpeedUp: GTimer::In()->SpeedUp(); break;
        case CheatKind::GameClear: GameClear(); break;
        case CheatKind::UserSkillReset: cheats->UserSkillReset(); break;
        case CheatKind::GetAllUserSkill: cheats->GetAllUserSkill(); break;
        case CheatKind::TrapMergeLvUp: cheats->MergeLvUp(); break;
        case CheatKind::LuckyBoxOpen: LuckyBoxOpen(); break;
        case CheatKind::SkillBonus: cheats->SkillBonusOpen(); break;
        // The default kind of a slot that was never configured; a tap does nothing. As the switch
        // has no default label, a compiler that warns about unhandled enumerators can point out a
        // new kind that lacks a case.
        case CheatKind::None: break;
    }
}

}  // namespace UI
