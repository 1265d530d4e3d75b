// GM::Title: the ten boot steps, from the game clock to the terms of service.
#include "app/boot/Title.h"

#include <memory>

#include "app/AppInit.h"
#include "app/AppMan.h"
#include "app/ResourceMan.h"
#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/boot/BootLinks.h"
#include "app/boot/Pan_Title.h"
#include "app/pools/PoolFactory.h"
#include "app/sound/SoundMan.h"
#include "data/rules/CondiMan.h"
#include "data/rules/NotiMan.h"
#include "data/rules/RuntimeCacheMan.h"
#include "data/rules/UnlockMan.h"
#include "data/rules/UserMan.h"
#include "data/save/UserDataMan.h"
#include "data/tables/AppSettings.h"
#include "data/tables/GameConfig.h"
#include "data/tables/GlobalData.h"
#include "engine/core/Object.h"
#include "foundation/TimeMan.h"
#include "platform/PlatformServices.h"
#include "ui/AndroidBack.h"
#include "ui/UIIDEx.h"

namespace GM {

namespace {

// Builds the boot as a sequence of steps and hands it to the title panel, which plays it on
// opening. OnStart finds or adds the sequencer, fills it through AddSteps and opens the panel
// last. A step does its work and then calls GoNext: plain steps within one call, routine steps
// after waiting for a frame, an answer or a closed screen. Absent managers are skipped and absent
// services logged, so neither stops the sequence. Step 4 opens the save, which has to come before
// step 10 looks up the stored terms agreement.
constexpr const char* kNoServices = "the service wrappers are not installed in this run";
constexpr const char* kNoAds = "the ad service is not built yet: rewarded ads answer failure";
constexpr const char* kNoStore = "the store service is not built yet: purchases answer failure";
constexpr const char* kNoCheats = "the cheats are not installed in this run";

// Logs a boot operation whose piece answered that it is not there, and why it is not.
void LogIfMissing(const Title& title, bool done, const char* name, const char* why) {
    // Callers pass the operation's own call as the argument, so it has already run by the time
    // this is reached; the test only decides whether a line is logged.
    if (!done) title.L("{0} did not run ({1}): the boot goes on without it", name, why);
}

}  // namespace

void Title::OnStart() {
    AndroidBack::Clear();
    SeqProc* seq = GetComponent<SeqProc>();
    if (seq == nullptr) seq = Owner()->AddComponent<SeqProc>();
    process = seq;
    seq->Init(kSequenceName);
    AddSteps(*seq);
    // The panel plays the sequence from its open hook, so all steps must have been added by now.
    // Without a panel nothing plays them.
    if (UIIDEx::Open(UIID::Pan_Title, std::make_shared<UI::Pan_Title::Param>(seq)) == nullptr)
        W("the title panel could not be opened: the boot does not run");
}

void Title::AddSteps(SeqProc& seq) {
    // The steps run after this method has returned, so they hold a Ref and look the title up again
    // when they start.
    engine::Ref<Title> self(this);
    // Each step logs its number and name first, so the log shows the boot's progress.
    auto plain = [&seq, self](int32_t number, const char* name, void (Title::*step)(SeqProc&)) {
        // The builder uses seq by reference, but only while AddSteps runs; the stored step copies
        // self, number, name and step. The name is copied as a bare pointer, so it must be a
        // string literal or live as long.
        seq.AddProc(
            name,
            [self, number, name, step](SeqProc& proc) {
                if (Title* title = self.Get()) {
                    title->LogStep(number, name);
                    (title->*step)(proc);
                }
            },
            1.0f);
    };
    auto routine = [&seq, self](int32_t number, const char* name, engine::Routine (Title::*step)(SeqProc*)) {
        seq.AddCort(
            name,
            [self, number, name, step](SeqProc& proc) -> engine::Routine {
                Title* title = self.Get();
                // With the title gone the step ends here without GoNext, so it does not move the
                // sequence on.
                if (title == nullptr) return {};
                title->LogStep(number, name);
                return (title->*step)(&proc);
            },
            1.0f);
    };
    plain(1, "BaseInitCo", &Title::BaseInitCo);
    routine(2, "AppSettingCo", &Title::AppSettingCo);
    plain(3, "ResouceLoad", &Title::ResouceLoad);
    plain(4, "UserDataInit", &Title::UserDataInit);
    plain(5, "ManagersInit", &Title::ManagersInit);
    plain(6, "GameInit", &Title::GameInit);
    plain(7, "ConfigSetting", &Title::ConfigSetting);
    routine(8, "PremissionRequestCo", &Title::PremissionRequestCo);
    routine(9, "GameServiceLogInCo", &Title::GameServiceLogInCo);
    routine(10, "TermsRequestCo", &Title::TermsRequestCo);
}

void Title::LogStep(int32_t number, const char* name) const {
    L("boot step {0}/{1}: {2}", number, kStepCount, name);
}

void Title::BaseInitCo(SeqProc& seq) {
    TimeMan::In().Init();
    // The reliable time, when the network time service answers, goes to the game clock's listeners.
    if (platform::PlatformServices* services = platform::PlatformServices::Current()) {
        // The step does not wait for this answer. The callback captures nothing, so it does not
        // depend on the title still existing when it runs.
        services->GetNetworkTime().Query([](const platform::NetworkTimeResult& result) {
            TimeMan::In().NotifyTimeReceived(result.fromNetwork, static_cast<uint64_t>(result.utcMs));
        });
    }
    seq.GoNext();
}

engine::Routine Title::AppSettingCo(SeqProc* seq) {
    LangSetting();
    co_await engine::wait::NextFrame();
    seq->GoNext();
}

void Title::LangSetting() {
    if (AppInit::LoadLanguage()) return;  // chosen before
    AppInit::In()->StartProcess(AppSettings::ConvertSupportLanguage());
}

void Title::ResouceLoad(SeqProc& seq) {
    // An absent manager means no work, but GoNext must still be called or the sequence would stay
    // on this step.
    if (ResourceMan* resources = ResourceMan::In()) resources->LoadAll();
    seq.GoNext();
}

void Title::UserDataInit(SeqProc& seq) {
    const std::string fileName = GameConfig::InOrDefault().DATA_FILE_NAME;
    LocalData& data = LocalData::In();
    data.Open(fileName);
    if (GlobalData::ResetUserData()) {
        W("the developer flag ResetUserData is set: the save {0} starts afresh", fileName);
        data.RemoveData(fileName);
        data.Open(fileName);
    }
    const std::string version = AppSettings::GetVersion();
    // The match runs before UpdateVersion, while the cache has not yet been given the current
    // version.
    UserDataMan::VersionMatchProcess(version);
    if (UserData::GameCache* cache = UserDataMan::cacheData()) cache->UpdateVersion(version);
    seq.GoNext();
}

void Title::ManagersInit(SeqProc& seq) {
    BootLinks& links = BootLinks::In();
    // The calls are independent: a false answer is logged and the next service still gets its
    // turn.
    LogIfMissing(*this, links.AnalyticsSdkManagerInitialize(), "AnalyticsSdkManager.Initialize", kNoServices);
    LogIfMissing(*this, links.SocialSdkManagerInitialize(), "SocialSdkManager.Initialize", kNoServices);
    LogIfMissing(*this, links.AttributionSdkManagerInitialize(), "AttributionSdkManager.Initialize",
                 kNoServices);
    LogIfMissing(*this, links.AdsManagerInitialize(), "AdsManager.Initialize", kNoAds);
    LogIfMissing(*this, links.IapManagerInitialize(), "IAPManager.Initialize", kNoStore);
    seq.GoNext();
}

void Title::GameInit(SeqProc& seq) {
    if (auto* pools = Velmora::PoolingSystem::PoolMan::In()) pools->Init();
    if (PoolFactory* factory = PoolFactory::In()) factory->Init();
    if (CondiMan* condi = CondiMan::In()) condi->Init();
    if (AppMan* app = AppMan::In()) app->Init();
    if (NotiMan* noti = NotiMan::In()) noti->Init();
    LogIfMissing(*this, BootLinks::In().LogManInit(), "LogMan.Init", kNoServices);
    if (UserMan* user = UserMan::In()) user->Init();
    if (SoundMan* sound = SoundMan::In()) {
        // Each mute flag is passed back to its own setter, so the value stays the same and the
        // setter gets to act on it.
        sound->MuteBgm(sound->muteBgm());
        sound->MuteSfx(sound->muteSfx());
    }
    if (RuntimeCacheMan* cache = RuntimeCacheMan::In()) cache->Init();
    seq.GoNext();
}

void Title::ConfigSetting(SeqProc& seq) {
    BootLinks& links = BootLinks::In();
    if (GlobalData::JumpStage()) {
        LogIfMissing(*this, links.CheatClearStageUntil(GlobalData::JumpStageNo()), "CheatMan.ClearStageUntil",
                     kNoCheats);
        // Comes after the stage jump so that the check sees the stages it cleared. It runs even
        // when the cheat is not installed.
        if (UnlockMan* unlocks = UnlockMan::In()) unlocks->CheckAlreayUnlocks();
    }
    if (GlobalData::SkipTutorial())
        LogIfMissing(*this, links.CheatSkipTutorial(), "CheatMan.SkipTutorial", kNoCheats);
    if (GlobalData::UnlockContents())
        LogIfMissing(*this, links.CheatUnlockAll(), "CheatMan.UnlockAll", kNoCheats);
    if (GlobalData::ProvidePresents())
        LogIfMissing(*this, links.CheatProvideAllPresent(), "CheatMan.ProvideAllPresent", kNoCheats);
    seq.GoNext();
}

engine::Routine Title::PremissionRequestCo(SeqProc* seq) {
    co_await engine::wait::NextFrame();  // the desktop asks for no permission
    seq->GoNext();
}

engine::Routine Title::GameServiceLogInCo(SeqProc* seq) {
    if (!GlobalData::IsServiceLogin()) {
        seq->GoNext();
        co_return;
    }
    L("service log-in is on: logging in");
    // Must be cleared before the request: the callback could answer before GameServiceLogIn
    // returns, and clearing afterwards would lose that answer.
    logInAnswered_ = false;
    engine::Ref<Title> self(this);
    // The callback only records the answer and starts the cloud copy; GoNext is left to the
    // routine. An answer that comes after the timeout therefore cannot move the sequence on a
    // second time.
    const bool asked = BootLinks::In().GameServiceLogIn([self](bool isLogin) {
        Title* title = self.Get();
        if (title == nullptr) return;
        title->L("log-in answered: {0}", isLogin ? "logged in" : "not logged in");
        // Set for a refusal as well, so the flag means that an answer came, not that the player is
        // logged in.
        title->logInAnswered_ = true;
        if (isLogin) {
            title->L("cloud copy: synchronising");
            LogIfMissing(*title, BootLinks::In().CloudSync(), "the cloud-save synchronisation",
                         "the game services are not built yet");
        }
    });
    if (!asked) {
        L("the game-service log-in is not built yet: going on logged out");
        seq->GoNext();
        co_return;
    }
    const engine::wait::Seconds poll(kLogInPollSeconds);
    float waited = 0;
    while (!logInAnswered_) {
        // The time is counted in polls, not measured: 0.5 s is added after each wait, so waited
        // reaches 10 after 20 waits. The loop condition is tested first, so an answer that arrives
        // during the last wait still counts.
        if (waited >= kLogInTimeoutSeconds) {
            W("no log-in answer after {0} s: going on logged out", kLogInTimeoutSeconds);
            seq->GoNext();
            co_return;
        }
        L("waiting for the log-in answer");
        co_await poll;
        waited += kLogInPollSeconds;
    }
    L("log-in done");
    co_await engine::wait::NextFrame();
    seq->GoNext();
}

engine::Routine Title::TermsRequestCo(SeqProc* seq) {
    // The save is consulted only if its instance exists. Otherwise service stays null, which
    // counts as not agreed, and the terms are shown unless test mode is on.
    const UserData::GameService* service = LocalData::HasInstance() ? UserDataMan::data().gameService() : nullptr;
    if (GlobalData::TestMode() || (service != nullptr && service->HasTermsAgree())) {
        seq->GoNext();
        co_return;
    }
    const engine::Ref<UIObject> terms(UIIDEx::Open(UIID::Pop_TermsOfService));
    if (!terms) {
        L("the terms-of-service screen could not be opened: going on");
        seq->GoNext();
        co_return;
    }
    // The wait holds a Ref, not a bare pointer, because the screen may be destroyed while it is
    // open. A destroyed, closed or no longer opened screen each ends the wait, which has no time
    // limit.
    const engine::wait::Until closed([terms] {
        const UIObject* screen = terms.Get();
        return screen == nullptr || screen->isClosed || !screen->IsOpened();
    });
    co_await closed;
    seq->GoNext();
}

}  // namespace GM
