// CheatMan: the developer cheats. Each operation changes the saved player state or the running
// stage, writes the save when it changed it, tells the screens to refresh and, as a rule, confirms
// with an alert. Reached only from the developer popups, the configuration scene's boot flags and
// the card screen's cheat button, all of which the developer settings switch on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/save/AssetKind.h"
#include "foundation/SingletonMono.h"

class StageBase;

class CheatMan : public SingletonMono<CheatMan> {
public:
    // --- cards ---
    // count copies more of every owned card.
    void AddAllCard(int32_t count);
    // One copy of every card of the card table not owned yet.
    void GetAllUnlockCards();
    // adder levels more of every owned card (capped by the card rules).
    void AddAllCardLv(int32_t adder);

    // --- the running stage ---
    // Every monster, from the last to the first, takes a hit no monster survives.
    void KillAllEnemy();
    // The same for every trap.
    void KillAllTrap();
    void AddMana(int32_t value);
    // Only while the stage plays: every trap merges once.
    void MergeLvUp();
    // The battle's user skills gain the skill, and its description shows.
    void GetSkill(const std::string& skillId);
    void GetAllUserSkill();
    void UserSkillReset();

    // --- stage progress ---
    // Every stage of the stage table cleared with 1 star (a better saved count stays).
    void ClearAllStage();
    // Every stage of the saved chapter (the tutorial stage left out) cleared with starCount stars.
    void ClearAllStageInChapter(int32_t starCount);
    // The stages of the first normal chapter numbered up to no (the tutorial stage is 0) that have
    // no star yet get one, with their tutorials marked played; then the receivable presents.
    void ClearStageUntil(int32_t no);
    void SetTutorialStampPlayedInStage(const std::string& stageId);
    // The saved stage records back to their start data.
    void RestStageProgressData();

    // --- presents, tutorials, unlocks ---
    // Every present not received whose condition has progress is granted and marked received.
    void ProvidePresent();
    // Every present not received, whatever its condition.
    void ProvideAllPresent();
    // Every tutorial marked played.
    void SkipTutorial();
    // Every unlock row's condition counted once, then everything unlocked.
    void UnlockAll();
    // count more on the kill condition of monster "10101".
    void KillCountUp(int32_t count);

    // --- assets, level, tickets ---
    void ClearAsset(UserData::AssetKind kind);
    // Straight into the saved amount: no condition is counted for it.
    void AddAsset(UserData::AssetKind kind, int32_t amount);
    void ClearUserLv();
    // Below the top level: adder levels more (capped at the top) and the level-up screen; at the top
    // only an alert.
    void AddUserLv(int32_t adder);
    // Every saved part back to its start data, and the unlocks forgotten.
    void RestAllData();
    // Every ticket record dropped (each is made afresh on its next use) and the bonus box chain
    // started again.
    void RefillTicket();
    void SetEnergyZero();
    void UseEnergy(int32_t val);

    // --- shop, boxes, passes, research ---
    void DailyPackageReset();
    // Tells the support-box tickets left and opens the support box while there is one.
    void SupportBoxOpen();
    void SkillBonusOpen();
    void OpenPromotionPack(const std::string& product);
    void TrapPassPointUp(int32_t upper);
    // Every step of both tracks that can be taken is taken, and what they give is credited and
    // shown. upper is not used.
    void TrapPassRcvAllReward(int32_t upper);
    // Every research the player level allows gains upper levels, capped at its maximum.
    void AllReearchLvUp(int32_t upper);

    // Installs the boot's links with the cheats its developer flags run (start-up, once a run).
    static void InstallBootLinks();

    // Shows a developer alert (Pop_Alert) and logs it.
    static void Alert(std::string_view text);

private:
    // The open save, or null after a log line naming the operation.
    static bool HasSave(const char* operation);
    // The playing scene's stage, or null after a log line naming the operation.
    static StageBase* Stage(const char* operation);
    static void Save();
    // Stage clear as the stage result books it, plus one on the stage's win condition.
    static void BookStage(const std::string& stageId, int32_t beforeStar, int32_t starCount);
    static void GrantPresent(const std::string& presentId);
};
