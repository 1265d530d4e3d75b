// The screen table's 85 rows.
#include "ui/UIDef.h"

#include <iterator>

#include "ui/UICanvas.h"

namespace {

// Builds the screen table in memory and answers lookups by id. The constructor lists the rows as
// literals in a local array, then copies each into defMap under its id; after that nothing here
// writes to the map. Get does the searching, and GetCanvas and GetName work from its answer, so an
// id without a row gives null or none from all three. The table stores canvas names, not pointers:
// UIInfo::uiCanvas asks the canvas registry again on each call, so its answer follows canvases as
// they come and go.
struct Row {
    // Becomes the map key and is not carried into UIInfo, so a UIInfo on its own cannot tell which
    // id it belongs to.
    UIID id;
    // Copied into a std::string when the row is added. Open lists and pools are keyed by this
    // path, so two ids given the same resource would share both; each row below has a path of its
    // own.
    const char* resource;
    // Absent only for GameLoading; the other rows name "UIGame" or "UIOverlay". The text must
    // match the name of the canvas object, since that is what the registry is searched by.
    std::optional<std::string> canvas;
    // Set for Blind, WebLoading, Loading, Pop_HUD, Pop_Notice and Pop_UserSkillDesc. Such a screen
    // can be opened again on the same object, so its own members still hold what the last use left
    // unless its open step resets them.
    bool pooling;
    // Zero is a set value, unlike std::nullopt: a row with 0 is kept in front, a row with none is
    // not. The smaller order ends nearer the front, so 0 beats 1. Blind and Loading both have 0 on
    // "UIOverlay", so whichever was added to the kept objects later ends in front.
    std::optional<int32_t> order;
    // Flags joined with |, as in ShortMsg, which is both Const and PopAni. It is the only row with
    // Const, so it is the one table screen that CloseAll(true) leaves open.
    UIOpt option;
};

}  // namespace

// A new screen needs both a UIID value and a row here. With the value alone, Get returns null and
// the canvas has nothing to open.
UIDef::UIDef() {
    // Values are positional: id, resource, canvas, pooling, order, option. The Pan_Stage row
    // therefore reads as template "Game/Pan_Stage" on canvas "UIGame", not pooled, kept in front
    // with order 1, no options. The array is needed only while the constructor runs, because the
    // map receives its own copies.
    const Row rows[] = {
        {UIID::GameLoading, "Game/GameLoading", std::nullopt, false, std::nullopt, UIOpt::None},
        {UIID::Blind, "Common/Blind", "UIOverlay", true, 0, UIOpt::None},
        {UIID::WebLoading, "System/WebLoading", "UIOverlay", true, 0, UIOpt::None},
        {UIID::Disconnected, "System/Disconnected", "UIOverlay", false, 0, UIOpt::None},
        {UIID::NoticeBox, "System/NoticeBox", "UIOverlay", false, std::nullopt, UIOpt::Popup},
        {UIID::MsgBox, "Common/MsgBox", "UIOverlay", false, std::nullopt, UIOpt::None},
        {UIID::Loading, "System/Loading", "UIOverlay", true, 0, UIOpt::None},
        {UIID::Pop_HUD, "Game/Pop_HUD", "UIGame", true, std::nullopt, UIOpt::None},
        {UIID::ShortMsg, "Common/ShortMsg", "UIGame", false, std::nullopt, UIOpt::Const | UIOpt::PopAni},
        {UIID::DialogBox, "Common/DialogBox", "UIOverlay", false, std::nullopt, UIOpt::PopAni},
        {UIID::Pan_Title, "Game/Pan_Title", "UIGame", false, std::nullopt, UIOpt::None},
        {UIID::Pan_Lobby, "Game/Pan_Lobby", "UIGame", false, std::nullopt, UIOpt::None},
        {UIID::Pan_Shop, "Game/Pan_Shop", "UIGame", false, std::nullopt, UIOpt::None},
        {UIID::Pan_Stage, "Game/Pan_Stage", "UIGame", false, 1, UIOpt::None},
        {UIID::Pop_Alert, "Game/Pop_Alert", "UIGame", false, std::nullopt, UIOpt::PopAni},
        {UIID::Pop_Notice, "Game/Pop_Notice", "UIGame", true, std::nullopt, UIOpt::PopAni},
        {UIID::Pop_Option, "Game/Pop_Option", "UIGame", false, std::nullopt, UIOpt::PopAni},
        {UIID::Pop_Pause, "Game/Pop_Pause", "UIGame", false, std::nullopt, UIOpt::PopAni},
        {UIID::Pop_CardInfo, "Game/Pop_CardInfo", "UIGame", false, std::nullopt, UIOpt::PopAni},
        {UIID::Pop_ChapterSelect, "Game/Pop_ChapterSelect", "UIGame", false, std::nullopt, UIOpt::None},
        {UIID::Pop_SelectSkill, "Game/Pop_SelectSkill", "UIGame", false, std::nullopt, UIOpt::PopAni},
        {UIID::Pop_StageResult, "Game/Pop_StageResult", "UIGame", false, std::nullopt, UIOpt::PopAni},
        {UIID::Pop_Cheat, "Game/Pop_Cheat", "UIGame", false, std::nullopt, UIOpt::PopAni},
        {UIID::Pop_CheatLobby, "Game/Pop_CheatLobby", "UIGame", false, std::nullopt, UIOpt::PopAni},
        {UIID::Pop_CardBoxOpen, "Game/Pop_CardBoxOpen", "UIGame", false, std::nullopt, UIOpt::None},
        {UIID::Pop_CardBoxOpenDetail, "Game/Pop_CardBoxOpenDetail", "UIGame", false, std::nullopt,
         UIOpt::PopAni},
        {UIID::Pop_UserLevelUp, "Game/Pop_UserLevelUp", "UIGame", false, std::nullopt, UIOpt::PopAni},
        {UIID::Pop_OpenReward, "Game/Pop_OpenReward", "UIGame", false, std::nullopt, UIOpt::PopAni},
        {UIID::Pop_ShopCardBoxInfo, "Game/Pop_ShopCardBoxInfo", "UIGame", false, std::nullopt, UIOpt::PopAni},
        {UIID::Pop_ShopDailyGoods, "Game/Pop_ShopDailyGoods", "UIGame", false, std::nullopt, UIOpt::PopAni},
        {UIID::Pop_ShopDailyRefresh, "Game/Pop_ShopDailyRefresh", "UIGame", false, std::nullopt,
         UIOpt::PopAni},
        {UIID::Pop_BuyDeckPage, "Game/BuySomething/Pop_BuyDeckPage", "UIGame", false, std::nullopt,
         UIOpt::PopAni},
        {UIID::Pop_BuyEnergy, "Game/BuySomething/Pop_BuyEnergy", "UIGame", false, std::nullopt,
         UIOpt::PopAni},
        {UIID::Pop_BuyTrapPassSkip, "Game/BuySomething/Pop_BuyTrapPassSkip", "UIGame", false, std::nullopt,
         UIOpt::PopAni},
        {UIID::Pop_CardUpgradeDetail, "Game/Pop_CardUpgradeDetail", "UIGame", false, std::nullopt,
         UIOpt::PopAni},
        {UIID::Pop_StarReward, "Game/Pop_StarReward", "UIGame", false, std::nullopt, UIOpt::None},
        {UIID::Pop_StarStatistics, "Game/Pop_StarStatistics", "UIGame", false, std::nullopt, UIOpt::PopAni},
        {UIID::Pop_StagePreview, "Game/Pop_StagePreview", "UIGame", false, std::nullopt, UIOpt::PopAni},
        {UIID::Pop_TutorialMessage, "Game/Tutorial/Pop_TutorialMessage", "UIGame", false, std::nullopt,
         UIOpt::PopAni},
        {UIID::Pop_TutorialFingerGuide, "Game/Tutorial/Pop_TutorialFingerGuide", "UIGame", false,
         std::nullopt, UIOpt::PopAni},
        {UIID::Pop_TutorialPresent, "Game/Tutorial/Pop_TutorialPresent", "UIGame", false, std::nullopt,
         UIOpt::PopAni},
        {UIID::Pop_Block, "Game/Pop_Block", "UIGame", false, std::nullopt, UIOpt::None},
        {UIID::Pop_BonusBoxSkip, "Game/Pop_BonusBoxSkip", "UIGame", false, std::nullopt, UIOpt::PopAni},
        {UIID::Pop_BlindFocus, "Game/Pop_BlindFocus", "UIGame", false, std::nullopt, UIOpt::PopAni},
        {UIID::Pop_LanguageSelect, "Game/Pop_LanguageSelect", "UIGame", false, std::nullopt, UIOpt::PopAni},
        {UIID::Pop_LanguageSelectInConfig, "Game/Pop_LanguageSelectInConfig", "UIGame", false, std::nullopt,
         UIOpt::PopAni},
        {UIID::Pop_UserSkillDesc, "Game/Pop_UserSkillDesc", "UIGame", true, std::nullopt, UIOpt::PopAni},
        {UIID::Pop_CloudSave, "Game/Pop_CloudSave", "UIGame", false, std::nullopt, UIOpt::PopAni},
        {UIID::Pop_CloudLoad, "Game/Pop_CloudLoad", "UIGame", false, std::nullopt, UIOpt::PopAni},
        {UIID::Pop_TermsOfService, "Game/Pop_TermsOfService", "UIGame", false, std::nullopt, UIOpt::PopAni},
        {UIID::Pop_Review, "Game/Pop_Review", "UIGame", false, std::nullopt, UIOpt::PopAni},
        {UIID::Pop_DailyQuest, "Game/Pop_DailyQuest", "UIGame", false, std::nullopt, UIOpt::PopAni},
        {UIID::Pop_LuckyBox, "Game/Pop_LuckyBox", "UIGame", false, std::nullopt, UIOpt::PopAni},
        {UIID::Pop_SupportBox, "Game/Pop_SupportBox", "UIGame", false, std::nullopt, UIOpt::PopAni},
        {UIID::Pop_SkillBonus, "Game/Pop_SkillBonus", "UIGame", false, std::nullopt, UIOpt::PopAni},
        {UIID::Pop_PromotionPackage, "Game/Pop_PromotionPackage", "UIGame", false, std::nullopt,
         UIOpt::PopAni},
        {UIID::Pop_Promotion, "Game/Pop_Promotion", "UIGame", false, std::nullopt, UIOpt::None},
        {UIID::Pop_ShopGoldGoods, "Game/Pop_ShopGoldGoods", "UIGame", false, std::nullopt, UIOpt::PopAni},
        {UIID::Pan_StagePvpInvasion, "Game/Pan_StagePvpInvasion", "UIGame", false, std::nullopt, UIOpt::None},
        {UIID::Pan_StagePvpDefense, "Game/Pan_StagePvpDefense", "UIGame", false, std::nullopt, UIOpt::None},
        {UIID::Pop_PvpNickName, "Game/Pop_PvpNickName", "UIGame", false, std::nullopt, UIOpt::PopAni},
        {UIID::Pop_PvpMonsters, "Game/Pop_PvpMonsters", "UIGame", false, std::nullopt, UIOpt::None},
        {UIID::Pop_PvpHelp, "Game/Pop_PvpHelp", "UIGame", false, std::nullopt, UIOpt::PopAni},
        {UIID::Pop_PvpUnlockMonster, "Game/Pop_PvpUnlockMonster", "UIGame", false, 1, UIOpt::PopAni},
        {UIID::Pop_PvpContractRenewal, "Game/Pop_PvpContractRenewal", "UIGame", false, 1, UIOpt::PopAni},
        {UIID::Pop_PvpSearching, "Game/Pop_PvpSearching", "UIGame", false, std::nullopt, UIOpt::PopAni},
        {UIID::Pop_PvpMatching, "Game/Pop_PvpMatching", "UIGame", false, std::nullopt, UIOpt::PopAni},
        {UIID::Pop_PvpPositionGuide, "Game/Pop_PvpPositionGuide", "UIGame", false, std::nullopt,
         UIOpt::PopAni},
        {UIID::Pop_PvpResultWin, "Game/Pop_PvpResultWin", "UIGame", false, std::nullopt, UIOpt::PopAni},
        {UIID::Pop_PvpResultLose, "Game/Pop_PvpResultLose", "UIGame", false, std::nullopt, UIOpt::PopAni},
        {UIID::Pop_PvpTierUp, "Game/Pop_PvpTierUp", "UIGame", false, std::nullopt, UIOpt::PopAni},
        {UIID::Pop_PvpTierDown, "Game/Pop_PvpTierDown", "UIGame", false, std::nullopt, UIOpt::PopAni},
        {UIID::Pop_PvpGameSpeedUp, "Game/Pop_PvpGameSpeedUp", "UIGame", false, std::nullopt, UIOpt::None},
        {UIID::Pop_NoticeDelay, "Game/Pop_NoticeDelay", "UIGame", false, std::nullopt, UIOpt::PopAni},
        {UIID::Pop_NoticePvp, "Game/Pop_NoticePvp", "UIGame", false, std::nullopt, UIOpt::PopAni},
        {UIID::Pop_PvpWeeklyReward, "Game/Pop_PvpWeeklyReward", "UIGame", false, std::nullopt, UIOpt::PopAni},
        {UIID::Pop_PvpWeeklyRewardReceive, "Game/Pop_PvpWeeklyRewardReceive", "UIGame", false, 1,
         UIOpt::PopAni},
        {UIID::Pop_TrapPass, "Game/Pop_TrapPass", "UIGame", false, std::nullopt, UIOpt::None},
        {UIID::Pop_TrapPassPurchase, "Game/Pop_TrapPassPurchase", "UIGame", false, std::nullopt,
         UIOpt::PopAni},
        {UIID::Pop_ResearchInfo, "Game/Pop_ResearchInfo", "UIGame", false, std::nullopt, UIOpt::PopAni},
        {UIID::Pop_ResearchResult, "Game/Pop_ResearchResult", "UIGame", false, std::nullopt, UIOpt::None},
        {UIID::Pop_AttendanceReward, "Game/Pop_AttendanceReward", "UIGame", false, std::nullopt,
         UIOpt::PopAni},
        {UIID::Pop_ProbInfo, "Game/Pop_ProbInfo", "UIGame", false, std::nullopt, UIOpt::PopAni},
        {UIID::Pan_Config, "Game/Pan_Config", "UIGame", false, std::nullopt, UIOpt::None},
        {UIID::Pop_AdAssetBonus, "Game/Pop_AdAssetBonus", "UIGame", false, std::nullopt, UIOpt::PopAni},
    };
    // Taking the count from the array means that adding a row needs no number changed here.
    defMap.Reserve(std::size(rows));
    for (const Row& row : rows) {
        // The braces fill UIInfo in the order its fields are declared, so a field moved or
        // inserted there must be matched here.
        defMap.Add(row.id, UIInfo{row.resource, row.canvas, row.pooling, row.order, row.option});
    }
}

// The result points into defMap and stays owned by it. Callers may keep the pointer only because
// the map is left alone once built; adding or removing rows later could invalidate it.
const UIInfo* UIDef::Get(UIID id) const {
    return defMap.Find(id);
}

// For MsgBox this finds the row, reads "UIOverlay" and returns the canvas registered under that
// name at this moment. For GameLoading the row exists but names no canvas, so the result is null
// just as for an unknown id.
UICanvas* UIDef::GetCanvas(UIID id) const {
    const UIInfo* info = Get(id);
    return info != nullptr ? info->uiCanvas() : nullptr;
}

// Having a name does not imply having a canvas: GameLoading gives "Game/GameLoading" here while
// GetCanvas gives null for it.
std::optional<std::string> UIDef::GetName(UIID id) const {
    const UIInfo* info = Get(id);
    if (info == nullptr) return std::nullopt;
    return info->resource;
}

// Resolve the canvas when it is needed rather than storing the result, since a canvas not marked
// dontDestroyOnLoad does not outlive its scene.
UICanvas* UIInfo::uiCanvas() const {
    // An absent name finds no canvas.
    return canvas ? UICanvas::Get(*canvas) : nullptr;
}
