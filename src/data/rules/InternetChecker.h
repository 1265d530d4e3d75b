// InternetChecker: the connection check as the game's rules reach it. The platform services
// install the real check at start-up; until then every check is logged as unavailable and
// answers "not reachable".
#pragma once

#include <memory>

#include "engine/core/Event.h"

class InternetChecker {
public:
    using ResultCall = engine::Delegate<void(bool reachable)>;

    virtual ~InternetChecker() = default;

    // The installed check, or the stand-in that answers every call with false at once.
    static InternetChecker& In();
    // The check reached from now on; null puts the stand-in back.
    static void Install(std::shared_ptr<InternetChecker> service);

    // Asks whether the network is reachable and calls onResult with the answer later on the main
    // thread. A check asked while one is running may be dropped without an answer.
    virtual void Check(ResultCall onResult) = 0;

protected:
    InternetChecker() = default;
    InternetChecker(const InternetChecker&) = default;
    InternetChecker& operator=(const InternetChecker&) = default;
};
