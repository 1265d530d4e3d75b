// UserDataMan: the door to the live saved parts (data() is the LocalData singleton) and the
// start-up fix-ups that run after a version change.
#pragma once

#include <string>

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
    // Every part back to its start data (developer cheat).
    static void ResetAllUserData() { data().ResetAllData(); }
};
