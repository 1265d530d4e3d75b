// TimeTest: a developer component that synchronises the server clock once and works out a few
// reset times from it, kept for a look in the debugger.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "foundation/DateTime.h"

class TimeTest : public engine::Component {
public:
    void OnStart() override;

    // The next full hour h after the server time, in local time, for h from -24 to +24.
    std::vector<DateTime> TestResetTime() const;

    // Results of the start check: the next 09:00 after the server time as a timestamp, and for each
    // hour offset from -24 to +24 on today's server date the next 15:00 after it in local time.
    int64_t NextNineTs() const { return nextNineTs_; }
    const std::vector<DateTime>& NextFifteenLocal() const { return nextFifteenLocal_; }
    bool Done() const { return done_; }

private:
    engine::Routine Run();

    int64_t nextNineTs_ = 0;
    std::vector<DateTime> nextFifteenLocal_;
    bool done_ = false;
};
