// GlobalData: the static facade over the developer flags asset, and the owner of three preferences:
// the game-service log-in flag and the times of the last cloud save and cloud load.
#pragma once

#include <cstdint>
#include <string_view>

#include "data/save/SerializeDateTime.h"
#include "data/tables/ScriptableGlobalData.h"
#include "foundation/RunState.h"

class GlobalData {
public:
    static constexpr const char* DataPath = "GlobalData/GlobalData";
    static_assert(std::string_view(DataPath) == ScriptableGlobalData::kResourcePath);

    // Preference keys (the engine's per-user preferences store).
    static constexpr const char* kServiceLoginKey = "ServiceLogin";
    static constexpr const char* kCloudSaveTimeKey = "CloudSaveTime";
    static constexpr const char* kCloudLoadTimeKey = "CloudLoadTime";

    // The flags asset, loaded from DataPath on first use; null while it is missing (logged).
    static ScriptableGlobalData* Data() { return ScriptableGlobalData::In(); }

    // The asset's flags. While the asset is missing every flag reads false and every number 0, so a
    // build without it runs as a release build.
    static bool TestMode() { return Flags().TestMode; }
    static bool HasConfig() { return Flags().Config; }
    static bool ResetUserData() { return Flags().ResetUserData; }
    static bool JumpStage() { return Flags().JumpStage; }
    static int32_t JumpStageNo() { return Flags().JumpStageNo; }
    static bool SkipTutorial() { return Flags().SkipTutorial; }
    static bool UnlockContents() { return Flags().UnlockContents; }
    static bool ProvidePresents() { return Flags().ProvidePresents; }
    static bool HasCheat() { return Flags().Cheat; }
    // The application's version code.
    static int32_t BundleVersionCode() { return Flags().BundleVersionCode; }
    // Write the loaded asset (in memory only); nothing while it is missing.
    static void SetJumpStageNo(int32_t value) {
        if (ScriptableGlobalData* data = Data()) data->JumpStageNo = value;
    }
    static void SetBundleVersionCode(int32_t value) {
        if (ScriptableGlobalData* data = Data()) data->BundleVersionCode = value;
    }

    // "ServiceLogin", read once: absent reads as not logged in. The setter keeps the value, writes
    // 1 or 0 and saves the preferences.
    static bool IsServiceLogin();
    static void SetIsServiceLogin(bool value);

    // "CloudSaveTime" / "CloudLoadTime" as {"Ticks": n}. Read until a positive tick count is held;
    // a missing or empty value, or one that does not read as a date-time, is replaced by the game
    // time now minus one day, which is written back and saved. The setters keep the time, write
    // it and save the preferences (callers pass TimeMan::Now()).
    static SerializeDateTime CloudSaveTime();
    static void SetCloudSaveTime(SerializeDateTime value);
    static SerializeDateTime CloudLoadTime();
    static void SetCloudLoadTime(SerializeDateTime value);

    // Forgets the values read from the preferences, so the next reads go to the store again (when
    // the data folder changes, and in tests).
    static void ForgetPreferences();

private:
    static const ScriptableGlobalData& Flags() { return ScriptableGlobalData::InOrDefault(); }

    // The preference-backed values as read in this run.
    struct State {
        int32_t isServiceLogin = -1;  // -1: not read yet
        SerializeDateTime cloudSaveTime{};
        SerializeDateTime cloudLoadTime{};
    };
    static State& S() { return RunState<State>(); }
};
