// Present look-ups and which presents the player can receive now.
#include "data/tables/Present.h"

#include "data/save/LocalData.h"
#include "data/save/PlayInfo.h"
#include "foundation/LogEx.h"

namespace Tables {

// Finds presents by id and filters the table against the open save's received list and condition
// progress.
const Present::Data* Present::Get(std::string_view id) {
    if (const Data* row = Db().data.Find(id)) return row;
    LogEx::E(Log::Table, "Key Not Found {0}", std::string(id));
    return nullptr;
}

std::vector<const Present::Data*> Present::GetReceivablePresents() {
    std::vector<const Data*> presents;
    const UserData::PlayInfo* playInfo = LocalData::HasInstance() ? LocalData::In().playInfo() : nullptr;
    if (playInfo == nullptr) {
        LogEx::E(Log::Table, "GetReceivablePresents without an open save: no presents");
        return presents;
    }
    for (const auto& [id, row] : Db().data) {
        // Checked first, so a present already received stays out however far its condition has
        // progressed.
        if (playInfo->IsReceivedPresent(row.id)) continue;
        // The list points at the table's own rows, so it must not outlive them.
        if (playInfo->progress.Get(row.condi.GetKey()) != 0) presents.push_back(&row);
    }
    return presents;
}

}  // namespace Tables
