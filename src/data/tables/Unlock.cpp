// Unlock row look-ups.
#include "data/tables/Unlock.h"

#include "foundation/LogEx.h"

namespace Tables {

const Unlock::Data* Unlock::Get(std::string_view id) {
    // Find reports a miss as null, so the log is reached only when no row has the id.
    if (const Data* row = Db().data.Find(id)) return row;
    LogEx::E(Log::Table, "Key Not Found {0}", std::string(id));
    return nullptr;
}

std::optional<std::string> Unlock::GetChapterUnlockId(std::string_view chapterId) {
    for (const auto& [key, row] : Db().data) {
        // The match rests on contentsId alone; category is not read, so the first row carrying
        // that id wins.
        if (row.contentsId == chapterId) return row.id;
    }
    return std::nullopt;
}

}  // namespace Tables
