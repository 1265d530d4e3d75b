// Card grade look-ups.
#include "data/tables/CardGrade.h"

#include "data/tables/TableLookup.h"
#include "foundation/StringEx.h"

namespace Tables {

std::string CardGradeData::GetGradeName() const {
    return StringEx::ToLang(name);
}

std::string CardGradeData::GetRandPackName() const {
    return StringEx::ToLang(randPackName);
}

const CardGrade::Data* CardGrade::Get(std::string_view id) {
    return Lookup::ById(Db().data, id);
}

const CardGrade::Data* CardGrade::Get(int32_t grade) {
    return Get(engine::ToString(static_cast<CardGradeKind>(grade)));
}

}  // namespace Tables
