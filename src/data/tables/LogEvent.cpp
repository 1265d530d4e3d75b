// Analytics event name look-ups.
#include "data/tables/LogEvent.h"

#include "data/tables/TableLookup.h"

namespace Tables {

const LogEvent::Data* LogEvent::Get(std::string_view id) {
    return Lookup::ById(Db().data, id);
}

}  // namespace Tables
