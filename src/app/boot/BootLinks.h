// BootLinks: where the platform-service wrappers, the analytics manager and the developer cheats
// plug into the boot. Each slot names the operation a boot step calls; while a slot is empty the
// step logs that and goes on.
#pragma once

#include <cstdint>
#include <functional>

class BootLinks {
public:
    using Call = std::function<void()>;

    // Step 5, in this order; their results are not awaited.
    Call analyticsSdkManagerInitialize;
    Call socialSdkManagerInitialize;
    Call attributionSdkManagerInitialize;
    Call adsManagerInitialize;
    Call iapManagerInitialize;
    // Step 6: LogMan.Init (the default analytics parameters).
    Call logManInit;
    // Step 7, each run only under its developer flag.
    std::function<void(int32_t stageNo)> cheatClearStageUntil;
    Call cheatSkipTutorial;
    Call cheatUnlockAll;
    Call cheatProvideAllPresent;
    // Step 9: GameServiceManager.LogIn(callback). It may never call back (already authenticated,
    // or no service); the step gives up after its time-out.
    std::function<void(std::function<void(bool isLogin)> onLogIn)> gameServiceLogIn;
    // Step 9, after a log-in: the platform's cloud-save synchronisation (no completion handler).
    Call cloudSync;

    static BootLinks& In();
    // Every slot back to empty (tests).
    static void Reset() { In() = BootLinks(); }
};
