// The analytics wrapper: the dependency check, the database probe and the events.
#include "services/sdk/AnalyticsSdkManager.h"

#include <chrono>

#include "data/tables/GlobalData.h"
#include "foundation/LogEx.h"
#include "platform/Later.h"
#include "platform/PlatformServices.h"

namespace {

// Brings up analytics and its realtime database in stages and keeps the outcome in three fields.
// Initialize clears them and asks for the dependency check; its answer arrives in OnDependencies,
// which sets the database address, takes the root path and starts the connection probe. The
// probe's answer updates isConnection and, from that and available, ready. Events do not wait for
// any of this: they need only the platform services and are dropped with a warning without them.
platform::PlatformServices* AnalyticsServices(const char* call) {
    platform::PlatformServices* services = platform::PlatformServices::Current();
    if (services == nullptr) LogEx::W(Log::EventLog, "AnalyticsSdkManager.{0}: no platform services", call);
    return services;
}

}  // namespace

void AnalyticsSdkManager::Initialize() {
    // Reset before the services are looked up, so a restart without them leaves None instead of
    // results from an earlier run.
    isConnection = false;
    ready = eResult::None;
    available = eResult::None;
    platform::PlatformServices* services = AnalyticsServices("Initialize");
    if (services == nullptr) return;
    // The stand-in runs the check on a worker and posts its answer to the main thread's queue,
    // so everything below runs on the main thread: no state of this wrapper is touched off it.
    services->GetAnalytics().CheckDependencies(platform::Analytics::CheckCallback(
        *this, [this](platform::DependencyResult result, const std::string& reason) {
            OnDependencies(result == platform::DependencyResult::Available,
                           result == platform::DependencyResult::Available ? "Available" : reason);
        }));
}

void AnalyticsSdkManager::OnDependencies(bool isAvailable, const std::string& status) {
    // Recorded ahead of the branch, so a failed check leaves its thread id too.
    continuationThread_ = std::this_thread::get_id();
    if (!isAvailable) {
        // Only available records this failure; ready stays None, since the probe that would
        // recompute it is not started here.
        available = eResult::Failure;
        LogEx::E(Log::EventLog, "Could not resolve all analytics dependencies: {0}", status);
        return;
    }
    platform::PlatformServices* services = AnalyticsServices("Initialize");
    if (services == nullptr) return;
    platform::RealtimeDatabase& database = services->Database();
    // The address is set before the root is taken, because the probe reads through that root.
    database.SetDatabaseUrl(database.Settings().url);
    root = database.Root();
    LogEx::I(Log::EventLog, "analytics database set up");
    if (GlobalData::TestMode()) {
        // REQConnection returns under test mode without touching the fields, so they are set
        // directly here.
        ready = eResult::Success;
        isConnection = true;
    } else {
        REQConnection(nullptr);
    }
    // The probe answers on a later frame, so its handler finds this already set to Success and can
    // work out ready.
    available = eResult::Success;
}

void AnalyticsSdkManager::SendEvent(const std::string& name,
                                    const std::vector<platform::EventParameter>& parameters) {
    if (platform::PlatformServices* services = AnalyticsServices("SendEvent"))
        services->GetAnalytics().LogEvent(name, parameters);
}

void AnalyticsSdkManager::SendEvent(const std::string& name) {
    if (platform::PlatformServices* services = AnalyticsServices("SendEvent"))
        services->GetAnalytics().LogEvent(name);
}

void AnalyticsSdkManager::REQConnection(std::function<void(bool)> callback) {
    if (GlobalData::TestMode()) {
        if (callback) callback(true);
        return;
    }
    root.Child(platform::RealtimeDatabase::kConnectedPath)
        .ReadOnce(engine::Delegate<void(const platform::DatabaseRead&)>(
            *this, [this, callback](const platform::DatabaseRead& read) {
                // The type is tested before the value is read, so a failed read, a missing value
                // or one that is not a boolean all count as not connected.
                const bool connected = read.completed && read.value.is_boolean() && read.value.get<bool>();
                LogEx::I(Log::EventLog, connected ? "Connected" : "Not Connected");
                // The callback runs before the fields are updated, so it should use its argument;
                // isConnection and ready still hold the previous state at that moment.
                if (callback) callback(connected);
                isConnection = connected;
                // While the dependency check has no answer, ready stays None rather than turning
                // into a Failure.
                if (available != eResult::None) SetDirtyConnection();
            }));
}

void AnalyticsSdkManager::SetDirtyConnection() {
    // Success needs both parts: available Success with a live connection. Available Success with
    // isConnection false gives Failure, and so does available None, which is why the probe tests
    // for None before calling this.
    ready = available == eResult::Success && isConnection ? eResult::Success : eResult::Failure;
}

void AnalyticsSdkManager::REQTime(std::function<void(int64_t)> callback) {
    if (GlobalData::TestMode()) {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        if (callback) callback(std::chrono::duration_cast<std::chrono::seconds>(now).count());
        return;
    }
    // The transaction never completes on the local database, which keeps no data.
    platform::AnswerLater(*this, 0, [callback] {
        if (callback) callback(0);
    });
}

void AnalyticsSdkManager::OnTokenReceived(const std::string& token) {
    LogEx::I(Log::EventLog, "Received Registration Token: {0}", token);
}

void AnalyticsSdkManager::OnMessageReceived(const std::string& from) {
    LogEx::I(Log::EventLog, "Received a new message from: {0}", from);
}
