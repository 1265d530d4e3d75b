// The world of the rewarded-ad tests: shipped tables, a fresh save, the platform stand-ins on an
// exact real-time frame step, a recorder of the overlay, dialog and snapshot calls and of the
// analytics events, and the ad service over all of them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/rules/LogData.h"
#include "engine/core/Time.h"
#include "foundation/Port.h"
#include "platform/PlatformServices.h"
#include "platform/ads/AdMediation.h"
#include "services/ads/AdsScreens.h"
#include "services/ads/RewardedAdsManager.h"
#include "support/GameWorld.h"

namespace adstest {

// An eighth of a second per frame: the ads' half and whole seconds land on exact frames.
inline constexpr double kStep = 0.125;

// "what@seconds" since the recorder's start, on real time.
class Journal {
public:
    Journal() : start_(engine::Time::RealSinceStartup()) {}
    void Restart() {
        start_ = engine::Time::RealSinceStartup();
        seen_.clear();
    }
    void Note(const std::string& what) {
        const double at = engine::Time::RealSinceStartup() - start_;
        char text[32];
        std::snprintf(text, sizeof text, "@%.3g", at);
        seen_.push_back(what + text);
    }
    const std::vector<std::string>& Seen() const { return seen_; }
    size_t Count(const std::string& prefix) const {
        size_t count = 0;
        for (const std::string& each : seen_) count += each.rfind(prefix, 0) == 0 ? 1 : 0;
        return count;
    }

private:
    double start_;
    std::vector<std::string> seen_;
};

class RecordingScreens final : public AdsScreens {
public:
    explicit RecordingScreens(Journal& journal) : journal_(journal) {}
    void ShowWait(float maxSeconds) override {
        char text[32];
        std::snprintf(text, sizeof text, "%g", maxSeconds);
        journal_.Note(std::string("wait") + text);
    }
    void HideWait() override { journal_.Note("hideWait"); }
    void ShowNoAdDialog() override { journal_.Note("noAdDialog"); }
    void SetSnapshot(std::string_view name) override { journal_.Note("snapshot:" + std::string(name)); }

private:
    Journal& journal_;
};

class RecordingDispatch final : public LogDispatch {
public:
    void Send(LogData& logData) override { events.push_back(logData.Key() + "/" + logData.SubName()); }
    void SendConsumeAsset(UserData::AssetKind, int32_t, const std::string&, const std::string&) override {}
    std::vector<std::string> events;
};

inline engine::testing::HarnessOptions StepOptions(double step) {
    engine::testing::HarnessOptions options;
    options.step = step;
    return options;
}

inline platform::PlatformSettings AdSettings() {
    platform::PlatformSettings settings;
    settings.ads.unitId = "unit-test";
    settings.ads.countdownSeconds = 5.0;
    return settings;
}

class AdsWorld : public gametest::GameWorld<gametest::ScopedTables, gametest::ScopedSave> {
protected:
    explicit AdsWorld(double step = kStep)
        : GameWorld(StepOptions(step), gametest::TableTexts{}, "/nonexistent-tables"),
          services(std::make_unique<platform::PlatformServices>(AdSettings(), nullptr)) {
        platform::PlatformServices::SetCurrent(services.get());
        services->Ads().SetPresenter(presenter);
    }
    ~AdsWorld() override {
        AdsManager::Install(nullptr);
        ads.reset();
        engine::Time::SetScale(1.0f);
        platform::PlatformServices::SetCurrent(nullptr);
        services.reset();
    }

    platform::AdMediation& Sdk() { return services->Ads(); }

    // The service over the seam, its backend initialised and its first ad loaded.
    RewardedAdsManager& StartAds() {
        ads = std::make_shared<RewardedAdsManager>(screens);
        AdsManager::Install(ads);
        ads->Initialize();
        harness.StepFrames(4);
        journal.Restart();
        return *ads;
    }

    // Asks for an ad; the answers land in `answers` and the journal.
    void Ask() {
        AdsManager::In().ShowRewardVideoAds([this](eResult result) {
            answers.push_back(result);
            journal.Note(std::string("answer:") + (result == eResult::Success ? "Success" : "Failure"));
        });
    }

    std::unique_ptr<platform::PlatformServices> services;
    std::shared_ptr<platform::ScriptedAdPresenter> presenter = std::make_shared<platform::ScriptedAdPresenter>();
    Journal journal;
    std::shared_ptr<RecordingScreens> screens = std::make_shared<RecordingScreens>(journal);
    std::shared_ptr<RecordingDispatch> dispatch = std::make_shared<RecordingDispatch>();
    ScopedPort<LogDispatch> dispatchPort{dispatch};
    std::shared_ptr<RewardedAdsManager> ads;
    std::vector<eResult> answers;
};

}  // namespace adstest
