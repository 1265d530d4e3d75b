// UserData::TicketEx: ticket kind names both ways, and the tickets-table row of a kind.
#pragma once

#include <string>
#include <string_view>

#include "data/save/TicketKind.h"
#include "data/tables/Tickets.h"

namespace UserData {

class TicketEx {
public:
    static std::string ToStr(TicketKind kind);
    // The member of exactly that name, else the fallback.
    static TicketKind ToTicketKind(std::string_view name, TicketKind fallback);
    // The kind's row of the tickets table; null (nothing logged) when the table has none or is not
    // loaded.
    static const Tables::Tickets::Data* GetTblData(TicketKind kind) { return GetTblData(ToStr(kind)); }
    static const Tables::Tickets::Data* GetTblData(std::string_view kindName);
};

}  // namespace UserData
