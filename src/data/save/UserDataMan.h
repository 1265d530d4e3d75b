// UserDataMan: the door to the live saved parts (data() is the LocalData singleton): assets and
// stage results change through it, it answers which stages and cards are open, and it runs the
// start-up fix-ups after a version change.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/save/AssetKind.h"
#include "data/save/GameCache.h"
#include "data/save/LocalData.h"

class UserDataMan {
public:
    static LocalData& data() { return LocalData::In(); }
    static UserData::GameCache* cacheData() { return data().gameCache(); }

    // Called once by the boot after the save is open, before GameCache.UpdateVersion: a save
    // whose stored app version is empty (a new player, or a save from before versions were
    // stored) gets both fix-ups; the same version or another one gets nothing.
    static void VersionMatchProcess(const std::string& curVersion);
    // Marks played every tutorial whose condition already has progress.
    static void ReCheckTutorialProgress();
    // Gives again, once, each received card present whose card was never owned.
    static void GiveUnMatchedPresent();

    // Books a finished stage (called whenever one ends): beforeStar is its saved star count read
    // before the call, starCount the stars of this result (0 unless won). A stage never won
    // before becomes the best stage of its difficulty, win or loss; the better count is kept (the
    // tutorial stage always keeps 0); stars gained over beforeStar become the star asset.
    static void StageClear(const std::string& stageId, int32_t beforeStar, int32_t starCount);

    // Adds to the asset part, then reports the gain to the condition bus.
    static void AddAsset(UserData::AssetKind kind, int32_t amount);
    static void AddAsset(const std::string& kind, int32_t amount);
    // Spends without checking (spending screens ask Asset.CheckEnough first), sends the
    // consume-asset analytics event with what it was spent on, then reports the spend.
    static void SubAsset(UserData::AssetKind kind, int32_t amount, const std::string& contents,
                         const std::string& targetId);
    static void SubAsset(const std::string& kind, int32_t amount, const std::string& contents,
                         const std::string& targetId);

    // Open when its chapter is open and it is the first stage there, or the stage before it was won.
    static bool IsUnlockStage(std::string_view stageId);
    static std::vector<std::string> GetUnlockCards();
    // The card's unlock chapter is open.
    static bool IsUnlockCard(std::string_view cardId);

    // Every part back to its start data (developer cheat).
    static void ResetAllUserData() { data().ResetAllData(); }
    // A cloud copy of the live parts kept in the preferences under "CouldData", and its import
    // (a bad copy throws std::invalid_argument and changes nothing). Developer helpers.
    static void CloudSave();
    static void CloudLoad();

private:
    // The analytics service's consume-asset event.
    static void SendConsumeAsset(UserData::AssetKind kind, int32_t amount, const std::string& contents,
                                 const std::string& targetId);
};
