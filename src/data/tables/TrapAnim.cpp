// Trap skeleton row look-ups.
#include "data/tables/TrapAnim.h"

#include "data/tables/TableLookup.h"
#include "data/tables/TableResources.h"

namespace Tables {

const TrapAnim::Data* TrapAnim::Get(std::string_view id) {
    return Lookup::ById(Db().data, id);
}

std::shared_ptr<const engine::SkeletonData> TrapAnim::GetSkeletonData(std::string_view id) {
    // Get logs and returns null for an unknown id; Require then throws, so row is bound only to an
    // existing row.
    const Data& row = Lookup::Require(Get(id), "TrapAnim", id);
    return TableResources::Skeleton(row.path, row.skeletonData);
}

std::shared_ptr<const engine::SkeletonData> TrapAnim::TryGetSkeletonData(std::string_view id,
                                                                         std::string* error) {
    const Data* row = Lookup::TryRequire<TrapAnim>(id, error);
    // A null row already has its reason in error. A skeleton that fails to load also gives null
    // here, but error is not written for it.
    return row != nullptr ? TableResources::Skeleton(row->path, row->skeletonData) : nullptr;
}

const std::vector<std::string>& TrapAnim::GetPreviewAnimations(std::string_view id) {
    // The result refers to the list inside the table row, so it is valid only while that row stays
    // in place.
    return Lookup::Require(Get(id), "TrapAnim", id).previewAnims;
}

}  // namespace Tables
