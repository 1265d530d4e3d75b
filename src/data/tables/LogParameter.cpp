// Analytics parameter name look-ups.
#include "data/tables/LogParameter.h"

#include "data/tables/TableLookup.h"

namespace Tables {

const LogParameter::Data* LogParameter::Get(std::string_view id) {
    return Lookup::ById(Db().data, id);
}

}  // namespace Tables
