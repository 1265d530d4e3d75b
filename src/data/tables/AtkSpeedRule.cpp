// Attack-speed words.
#include "data/tables/AtkSpeedRule.h"

#include "foundation/LogEx.h"
#include "foundation/StringEx.h"

namespace Tables {

// Takes the first row whose bound reaches spd: with bounds 1 and 2, 1.5 gets the second word.
std::string AtkSpeedRule::GetName(float spd) {
    for (const Data& row : Db().data) {
        if (row.spd >= spd) return StringEx::ToLang(row.langId);
    }
    LogEx::W(Log::to, "공속이 표기법을 초과한 공속입니다 {0}", spd);
    return std::string();
}

}  // namespace Tables
