// Trap skeleton row look-ups.
#include "data/tables/TrapAnim.h"

#include "data/tables/TableLookup.h"

namespace Tables {

const TrapAnim::Data* TrapAnim::Get(std::string_view id) {
    return Lookup::ById(Db().data, id);
}

const std::vector<std::string>& TrapAnim::GetPreviewAnimations(std::string_view id) {
    return Lookup::Require(Get(id), "TrapAnim", id).previewAnims;
}

}  // namespace Tables
