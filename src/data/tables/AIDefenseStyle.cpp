// AI defender styles by id.
#include "data/tables/AIDefenseStyle.h"

#include "data/tables/TableLookup.h"

namespace Tables {

const AIDefenseStyle::Data* AIDefenseStyle::Get(std::string_view id) {
    return Lookup::ById(Db().data, id);
}

}  // namespace Tables
