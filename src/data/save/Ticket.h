// UserData::TicketKind and UserData::Ticket: the limited uses (energy, refreshes, PVP recruits, ad
// allowances), one record per kind: the cycle or reset time and the free, added and bought counts.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/io/JsonFields.h"
#include "engine/text/EnumNames.h"

namespace UserData {

// Member names are the Tables::Tickets ids and the keys of the tickets part.
enum class TicketKind : int32_t {
    NONE = 0,
    energy = 1,
    energyAdRefill = 2,
    dailyShopReset = 3,
    supportBox = 4,
    pvpRecruit = 5,
    adAssetBonus = 6,
    adPvpRecuiltRefill = 7,
    adPvpLoseRestore = 8,
    MAX = 9,
};
DEEPVAULT_ENUM_NAMES(TicketKind, NONE, energy, energyAdRefill, dailyShopReset, supportBox, pvpRecruit,
                     adAssetBonus, adPvpRecuiltRefill, adPvpLoseRestore, MAX)

class Ticket {
public:
    std::string kind;  // TicketKind member name
    int64_t ts = 0;    // game ms: start of the cycle in progress, or the last reset
    int32_t tc = 0;    // free count, produced by time
    int32_t ac = 0;    // added count (given or bought), not limited by the cap
    int32_t bc = 0;    // buys counted for the price ramp

    Ticket() = default;
    explicit Ticket(std::string kind) : kind(std::move(kind)) {}

    // A record of that kind with every count 0.
    static std::shared_ptr<Ticket> New(const std::string& kind) { return std::make_shared<Ticket>(kind); }
    void Init() {
        kind.clear();
        ts = 0;
        tc = 0;
        ac = 0;
        bc = 0;
    }
    // The kind parsed; NONE for a name that is no member.
    TicketKind ticketKind() const {
        std::optional<TicketKind> parsed = engine::TryParseEnum<TicketKind>(kind);
        return parsed ? *parsed : TicketKind::NONE;
    }

    DEEPVAULT_JSON_FIELDS(kind, ts, tc, ac, bc)
};

}  // namespace UserData
