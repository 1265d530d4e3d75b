// InternetChecker: the connection check as the game's rules reach it, on Port<InternetChecker>. The
// set-up installs the check over the platform's connectivity; until then the default logs every
// check as unavailable and answers "not reachable".
#pragma once

#include <memory>

#include "engine/core/Event.h"

class InternetChecker {
public:
    using ResultCall = engine::Delegate<void(bool reachable)>;

    virtual ~InternetChecker() = default;

    // The port's default: answers every call with false at once.
    class Default;

    // The installed check, or the default.
    static InternetChecker& In();
    // The check reached from now on in this run; null puts the default back.
    static void Install(std::shared_ptr<InternetChecker> service);

    // Asks whether the network is reachable and calls onResult once with the answer, later on the
    // main thread. A check asked while one is running shares its answer.
    virtual void Check(ResultCall onResult) = 0;

protected:
    InternetChecker() = default;
    InternetChecker(const InternetChecker&) = default;
    InternetChecker& operator=(const InternetChecker&) = default;
};

class InternetChecker::Default final : public InternetChecker {
public:
    void Check(ResultCall onResult) override;
};
