// Connectivity: the stand-in's answer to "can the device reach the internet": one GET of a
// configured address with a short time-out, and a forced online or offline switch for tests and
// for playing offline on purpose.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/io/Http.h"
#include "engine/io/JsonFields.h"
#include "platform/Trace.h"
#include "platform/net/TimedGet.h"

namespace platform {

struct ConnectivitySettings {
    // The address to GET; the answer's content is not looked at. Empty: no check is made and the
    // device counts as online, so a local game without any address still plays.
    std::string url;
    double timeoutSeconds = 5.0;  // real seconds before an unanswered check counts as offline
    DEEPVAULT_JSON_FIELDS(url, timeoutSeconds)
};

class Connectivity : public engine::Lifetime {
public:
    using Callback = engine::Delegate<void(bool online)>;

    // `http` is the client to use (it must outlive this); null takes engine::Http::Current() at
    // each check.
    explicit Connectivity(ConnectivitySettings settings = {}, engine::Http* http = nullptr);
    Connectivity(const Connectivity&) = delete;
    Connectivity& operator=(const Connectivity&) = delete;

    // Answers `done` once on a later frame: true when the GET answered without error. Checks asked
    // for while one is running share its request, and every caller is answered.
    void Check(Callback done);
    bool IsChecking() const { return get_.IsRunning(); }

    // nullopt checks for real; true or false answers that at once (on the next frame) without a request.
    void SetForced(std::optional<bool> online);
    std::optional<bool> Forced() const { return forced_; }

    const ConnectivitySettings& Settings() const { return settings_; }
    void SetSettings(ConnectivitySettings settings) { settings_ = std::move(settings); }
    const Trace& GetTrace() const { return trace_; }

private:
    void Finish(bool online, const std::string& error);

    ConnectivitySettings settings_;
    std::optional<bool> forced_;
    std::vector<Callback> waiting_;
    TimedGet get_;
    Trace trace_;
};

}  // namespace platform
