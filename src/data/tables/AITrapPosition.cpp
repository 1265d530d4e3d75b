// AI trap positions by trap card id.
#include "data/tables/AITrapPosition.h"

#include "data/tables/TableLookup.h"

namespace Tables {

const AITrapPosition::Data* AITrapPosition::Get(std::string_view cardId) {
    return Lookup::ById(Db().data, cardId);
}

}  // namespace Tables
