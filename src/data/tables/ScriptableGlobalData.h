// ScriptableGlobalData: the developer flags of the settings asset "GlobalData/GlobalData"; every
// flag is off in a shipped build.
#pragma once

#include <cstdint>

#include "data/tables/SettingsAsset.h"
#include "engine/io/JsonFields.h"

class ScriptableGlobalData : public SettingsAsset<ScriptableGlobalData> {
public:
    static constexpr const char* kResourcePath = "GlobalData/GlobalData";

    bool Config = false;         // the intro opens the configuration scene instead of the title
    bool Cheat = false;          // cheat buttons are shown
    bool TestMode = false;       // analytics off, the terms prompt skipped
    bool ResetUserData = false;  // the title deletes the save after opening it
    bool SkipTutorial = false;
    bool UnlockContents = false;
    bool ProvidePresents = false;
    bool JumpStage = false;  // the title clears every stage up to JumpStageNo
    int32_t JumpStageNo = 0;
    int32_t BundleVersionCode = 0;  // the application's version code, source of the version text

    DEEPVAULT_JSON_FIELDS(Config, Cheat, TestMode, ResetUserData, SkipTutorial, UnlockContents,
                          ProvidePresents, JumpStage, JumpStageNo, BundleVersionCode)
};
