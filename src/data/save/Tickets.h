// UserData::Tickets: one ticket record per kind, keyed by the kind's member name; reading a kind
// that has no record creates and stores a new one.
#pragma once

#include <string>

#include "data/save/DicTUD.h"
#include "data/save/Ticket.h"

namespace UserData {

class Tickets : public DicTUD<Ticket> {
public:
    using DicTUD<Ticket>::DicTUD;
    Tickets() : DicTUD<Ticket>(9) {}

    Record GetDefault(const std::string& key) const override { return Ticket::New(key); }
    // The record of a kind, created when missing.
    Ticket& operator[](TicketKind kind) { return *GetAdd(engine::ToString(kind)); }
    Ticket& operator[](const std::string& kind) { return *GetAdd(kind); }
};

}  // namespace UserData
