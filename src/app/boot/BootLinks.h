// BootLinks: where the platform-service wrappers, the analytics manager and the developer cheats
// plug into the boot, on Port<BootLinks>. Each operation is one a boot step calls; it answers false
// while its piece is not there (the default), and the step then logs that and goes on.
#pragma once

#include <cstdint>
#include <functional>

class BootLinks {
public:
    virtual ~BootLinks() = default;

    // Step 5, in this order; their results are not awaited.
    virtual bool AnalyticsSdkManagerInitialize() { return false; }
    virtual bool SocialSdkManagerInitialize() { return false; }
    virtual bool AttributionSdkManagerInitialize() { return false; }
    virtual bool AdsManagerInitialize() { return false; }
    virtual bool IapManagerInitialize() { return false; }
    // Step 6: LogMan.Init (the default analytics parameters).
    virtual bool LogManInit() { return false; }
    // Step 7, each run only under its developer flag.
    virtual bool CheatClearStageUntil(int32_t stageNo) {
        (void)stageNo;
        return false;
    }
    virtual bool CheatSkipTutorial() { return false; }
    virtual bool CheatUnlockAll() { return false; }
    virtual bool CheatProvideAllPresent() { return false; }
    // Step 9: GameServiceManager.LogIn(callback). It may never call back (already authenticated,
    // or no service); the step gives up after its time-out.
    virtual bool GameServiceLogIn(std::function<void(bool isLogin)> onLogIn) {
        (void)onLogIn;
        return false;
    }
    // Step 9, after a log-in: the platform's cloud-save synchronisation (no completion handler).
    virtual bool CloudSync() { return false; }

    // The installed links, else the default.
    static BootLinks& In();
};
