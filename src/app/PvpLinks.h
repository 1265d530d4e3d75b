// PvpLinks: what the application manager asks of the PVP mode when a match is left by quitting, on
// Port<PvpLinks>. The PVP mode installs it; while it is not installed (the default) such a match is
// logged and not booked.
#pragma once

#include <cstdint>
#include <optional>

class PvpLinks {
public:
    virtual ~PvpLinks() = default;
    // The score change of a finished match (isWin, isInvader) from the PVP reward table; none
    // without a row.
    virtual std::optional<int32_t> ResultScore(bool isWin, bool isInvader) {
        (void)isWin;
        (void)isInvader;
        return std::nullopt;
    }
    // Changes the saved PVP score by value.
    virtual void AddScore(int32_t value) { (void)value; }
};
