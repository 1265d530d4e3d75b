// Ticket kind names and the tickets-table row of a kind.
#include "data/save/TicketEx.h"

namespace UserData {

std::string TicketEx::ToStr(TicketKind kind) {
    return std::string(engine::ToString(kind));
}

TicketKind TicketEx::ToTicketKind(std::string_view name, TicketKind fallback) {
    return engine::TryParseEnum<TicketKind>(name).value_or(fallback);
}

const Tables::Tickets::Data* TicketEx::GetTblData(std::string_view kindName) {
    if (!Tables::Tickets::isLoaded()) return nullptr;
    return Tables::Tickets::Get(kindName);
}

}  // namespace UserData
