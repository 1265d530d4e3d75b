// AutoSettings: the developer auto-play switches of the settings asset "AutoSettings".
#pragma once

#include <string>

#include "data/tables/SettingsAsset.h"
#include "engine/io/JsonFields.h"

class AutoSettings : public SettingsAsset<AutoSettings> {
public:
    static constexpr const char* AUTOSETTINGS = "AutoSettings";
    static constexpr const char* kResourcePath = AUTOSETTINGS;

    bool UserSkillAutoSelect = false;  // the user-skill popup closes once its spin ends
    bool WaveAutoStart = false;        // the next wave starts by itself
    bool AutoBuilder = false;          // stages start at x4 and place traps by themselves
    bool AutoStageExit = false;        // the stage result closes itself
    bool AutoStageStart = false;
    bool AutoStageSelectHeighst = false;
    std::string AutoStartStageID;
    bool AutoStartPvpInvade = false;
    bool AutoStartPvpDefense = false;
    bool AutoClosePvpResult = false;  // the PVP win and lose popups close themselves

    DEEPVAULT_JSON_FIELDS(UserSkillAutoSelect, WaveAutoStart, AutoBuilder, AutoStageExit, AutoStageStart,
                          AutoStageSelectHeighst, AutoStartStageID, AutoStartPvpInvade, AutoStartPvpDefense,
                          AutoClosePvpResult)

    // Every switch off and no start stage.
    void SetReleaseMode() { *this = AutoSettings(); }
};
