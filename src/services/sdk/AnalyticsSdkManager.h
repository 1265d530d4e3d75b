// AnalyticsSdkManager: the game's wrapper of the analytics SDK and its realtime database (over
// platform::Analytics and platform::RealtimeDatabase): the dependency check at start, typed events,
// and the ".info/connected" probe that decides `ready`.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "data/rules/eResult.h"
#include "foundation/Velmora/MonoSingletonWithCreateDontDestory.h"
#include "platform/EventParameter.h"
#include "platform/analytics/RealtimeDatabase.h"

class AnalyticsSdkManager : public Velmora::MonoSingletonWithCreateDontDestory<AnalyticsSdkManager> {
public:
    // Push topics of the messaging service; the game subscribes to none of them.
    static constexpr const char* kTopicAll = "all";
    static constexpr const char* kTopicAndroid = "android";
    static constexpr const char* kTopicIos = "ios";

    // Clears the state and starts the dependency check. The check runs on a worker; its answer
    // (available, the database address, the probe) is handled on the main thread.
    void Initialize();

    void SendEvent(const std::string& name, const std::vector<platform::EventParameter>& parameters);
    void SendEvent(const std::string& name);

    // The connection probe; `callback` (may be empty) gets true when the database reports a live
    // connection. Answered on a later frame; at once under TestMode.
    void REQConnection(std::function<void(bool)> callback);

    // Called by nothing in the game.
    eResult Ready() const { return ready; }
    // `ready` again from `available` and `isConnection`.
    void SetDirtyConnection();
    // The server time in UTC seconds: the local database keeps no data, so 0 on a later frame;
    // under TestMode the device's UTC seconds at once.
    void REQTime(std::function<void(int64_t)> callback);
    void ReflashNotificationEnable() {}
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const std::string& from);

    eResult ready = eResult::None;
    eResult available = eResult::None;
    bool isConnection = false;
    platform::DatabasePath root;

    // The thread the dependency check's answer was handled on (tests: the main thread).
    std::thread::id ContinuationThread() const { return continuationThread_; }

private:
    void OnDependencies(bool isAvailable, const std::string& status);

    std::thread::id continuationThread_;
};
