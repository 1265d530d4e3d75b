// ConnectivityChecker: the game's InternetChecker over the platform's connectivity check (one GET
// of the platform.json address with its time-out, or the forced online or offline switch).
#pragma once

#include <vector>

#include "data/rules/InternetChecker.h"
#include "engine/core/Ref.h"

class ConnectivityChecker final : public InternetChecker, public engine::Lifetime {
public:
    // Installs one over the InternetChecker port (the set-up does this once).
    static void Install();

    // Checks asked for while one runs join it: one request, and every caller is answered once,
    // later on the main thread (never inside Check). No platform services: offline.
    void Check(ResultCall onResult) override;
    bool IsChecking() const { return isChecking; }

private:
    void Finish(bool online);

    bool isChecking = false;
    std::vector<ResultCall> waiting_;
};
