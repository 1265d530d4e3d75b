// Resource path look-ups.
#include "data/tables/ResourceInfo.h"

#include "foundation/LogEx.h"

namespace Tables {

const ResourceInfo::Data* ResourceInfo::Get(std::string_view id) {
    if (const Data* row = Db().data.Find(id)) return row;
    LogEx::E(Log::Table, "Key Not Found {0}", id);
    return nullptr;
}

// An empty result covers both a missing id, which Get has already logged, and a row whose own path
// is empty.
std::string ResourceInfo::GetPath(std::string_view id) {
    const Data* row = Get(id);
    return row ? row->path : std::string();
}

}  // namespace Tables
