// AdMediation: the local stand-in of the rewarded-video mediation SDK. It is initialised once, loads
// an advertisement per unit, shows it through a presenter (a full-screen screen with a real-time
// countdown and a close button), and reports the SDK's eight rewarded events on later frames:
// closing after the countdown pays the reward and closes, closing early only closes. Every call
// and answer is traced to "ads.jsonl"; tests script initialisation, loads and shows.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "platform/Outcome.h"
#include "platform/Trace.h"
#include "platform/ads/AdPresenter.h"
#include "platform/ads/AdTypes.h"

namespace platform {

class AdMediation : public engine::Lifetime {
public:
    explicit AdMediation(AdSettings settings = {});
    ~AdMediation();
    AdMediation(const AdMediation&) = delete;
    AdMediation& operator=(const AdMediation&) = delete;

    // --- the SDK's calls ---
    // The key is kept only to say in the trace whether one was given; it is never written out.
    void SetSdkKey(std::string key);
    // Answers onInitialized once, on a later frame; calls after the first are ignored.
    void Initialize();
    bool IsInitialized() const { return initialized_; }

    // An empty unit id means the settings' unit. Answers onLoaded or onLoadFailed.
    void LoadRewardedAd(const std::string& unitId);
    bool IsRewardedAdReady(const std::string& unitId) const;
    // Shows the loaded advertisement (which is then used up): onDisplayed and onRevenuePaid as
    // it appears, then onHidden when the player closes it, with onRewardReceived before or after
    // it when the countdown had run out. onDisplayFailed when none is loaded, one already shows,
    // or the script says so.
    void ShowRewardedAd(const std::string& unitId, const std::string& placement = {});
    bool IsShowing() const { return showing_; }
    // What the unit has earned so far, in US dollars: nothing, locally.
    double UnitRevenue(const std::string& unitId) const;

    // --- the SDK's events (main thread, later frames) ---
    engine::Event<> onInitialized;
    engine::Event<const std::string&, const AdRecord&> onLoaded;
    engine::Event<const std::string&, const std::string&> onLoadFailed;  // unit, error
    engine::Event<const std::string&, const std::string&, const AdRecord&> onDisplayFailed;
    engine::Event<const std::string&, const AdRecord&> onDisplayed;
    engine::Event<const std::string&, const AdRecord&> onClicked;
    engine::Event<const std::string&, const AdRecord&> onHidden;
    engine::Event<const std::string&, const AdReward&, const AdRecord&> onRewardReceived;
    engine::Event<const std::string&, const AdRecord&> onRevenuePaid;

    // --- scripting ---
    // Initialise: a failure stays silent (the SDK never reports initialised) and may be retried.
    OutcomeScript<>& InitializeScript() { return initializeScript_; }
    // Loads: a failure's reason is the error text; a load that never answers leaves the unit never ready.
    OutcomeScript<>& LoadScript() { return loadScript_; }
    void PushShowOutcome(AdShowOutcome outcome) { showScript_.push_back(std::move(outcome)); }
    void SetDefaultShowOutcome(AdShowOutcome outcome) { defaultShow_ = std::move(outcome); }

    // The presenter shows the advertisement; without one set, a ScriptedAdPresenter that closes each
    // advertisement as its countdown ends.
    void SetPresenter(std::shared_ptr<AdPresenter> presenter);
    AdPresenter& Presenter() { return *presenter_; }

    const AdSettings& Settings() const { return settings_; }
    const Trace& GetTrace() const { return trace_; }

private:
    struct UnitState {
        bool loaded = false;
        bool loading = false;
    };
    std::string Unit(const std::string& unitId) const { return unitId.empty() ? settings_.unitId : unitId; }
    AdShowOutcome NextShowOutcome();
    void FailDisplay(const std::string& unit, const AdRecord& info, const std::string& error);
    void Display(uint64_t session, const AdRecord& info);
    void OnClosed(uint64_t session);
    void OnClicked(uint64_t session);
    double Countdown() const;

    AdSettings settings_;
    bool hasKey_ = false;
    bool initialized_ = false;
    bool initializing_ = false;
    std::unordered_map<std::string, UnitState> units_;
    OutcomeScript<> initializeScript_;
    OutcomeScript<> loadScript_;
    std::deque<AdShowOutcome> showScript_;
    AdShowOutcome defaultShow_;
    std::shared_ptr<AdPresenter> presenter_;

    // The advertisement on screen.
    bool showing_ = false;
    uint64_t session_ = 0;
    AdRecord current_;
    AdShowOutcome currentOutcome_;
    double shownAt_ = 0;  // real seconds since start-up

    Trace trace_;
};

}  // namespace platform
