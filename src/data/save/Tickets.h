// UserData::Tickets: one ticket record per kind, keyed by the kind's member name; reading a kind
// that has no record creates and stores a new one.
#pragma once

#include <cstdint>
#include <string>

#include "data/save/DicTUD.h"
#include "data/save/Ticket.h"

namespace UserData {

class Tickets : public DicTUD<Ticket> {
public:
    using DicTUD<Ticket>::DicTUD;
    Tickets() : DicTUD<Ticket>(9) {}

    Record GetDefault(const std::string& key) const override { return Ticket::New(key); }
    // The record of a kind, created when missing (or saved as null).
    Ticket& operator[](TicketKind kind) { return (*this)[std::string(engine::ToString(kind))]; }
    Ticket& operator[](const std::string& kind) {
        Record& record = GetAdd(kind);
        if (record == nullptr) record = Ticket::New(kind);
        return *record;
    }

    // UseTicket / UseTickets of the kind's record at nowJs.
    bool Use(TicketKind kind, int64_t nowJs, int32_t maxBonus) {
        return (*this)[kind].UseTicket(nowJs, maxBonus);
    }
    bool Use(TicketKind kind, int64_t nowJs, int32_t useCount, int32_t maxBonus) {
        return (*this)[kind].UseTickets(nowJs, useCount, maxBonus);
    }
};

}  // namespace UserData
