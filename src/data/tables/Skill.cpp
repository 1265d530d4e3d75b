// Skill row look-ups.
#include "data/tables/Skill.h"

#include "data/tables/TableLookup.h"

namespace Tables {

const Skill::Data* Skill::Get(std::string_view id) {
    return Lookup::ById(Db().data, id);
}

}  // namespace Tables
