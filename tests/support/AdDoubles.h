// Test doubles of the rewarded-ad chain: an ad service answered by hand, a connection check that
// answers at once, and an analytics dispatcher that keeps "event/sub-name" lines.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "data/rules/AdsManager.h"
#include "data/rules/InternetChecker.h"
#include "data/rules/LogData.h"

namespace gametest {

class AnsweredAds : public AdsManager {
public:
    void ShowRewardVideoAds(ResultCallback onComplete) override { pending.push_back(std::move(onComplete)); }
    void Answer(eResult result) {
        std::vector<ResultCallback> calls;
        calls.swap(pending);
        for (ResultCallback& call : calls) call(result);
    }
    std::vector<ResultCallback> pending;
};

class OnlineChecker : public InternetChecker {
public:
    void Check(ResultCall onResult) override { onResult(online); }
    bool online = true;
};

class EventLog : public LogDispatch {
public:
    void Send(LogData& logData) override { events.push_back(logData.Key() + "/" + logData.SubName()); }
    void SendConsumeAsset(UserData::AssetKind, int32_t, const std::string&, const std::string&) override {}
    std::vector<std::string> events;
};

}  // namespace gametest
