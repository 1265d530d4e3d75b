// Effect row look-ups.
#include "data/tables/Fx.h"

#include "data/tables/TableLookup.h"

namespace Tables {

const Fx::Data* Fx::Get(std::string_view id) {
    return Lookup::ById(Db().data, id);
}

}  // namespace Tables
