// Tables::UserNicks: the nicknames of generated PVP opponents, gathered in groups; a player's rivals
// come from one group and match opponents from another.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/DataBase.h"
#include "data/tables/TableBase.h"
#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"

namespace Tables {

// One sheet row; the game reads only the groups.
struct UserNicksData {
    int32_t index = 0;
    std::string nick_A;
    std::string nick_B;
    std::string nick_C;
    std::string nick_D;
    std::string nick_E;
    std::string nick_F;
    std::string nick_G;
    std::string nick_H;

    DEEPVAULT_JSON_FIELDS(index, nick_A, nick_B, nick_C, nick_D, nick_E, nick_F, nick_G, nick_H)
};

struct UserNicksDataSet : DataBase {
    std::vector<UserNicksData> data;
    // Group id -> its nicknames: the sheet's nickname columns, authored with the rows.
    engine::Dictionary<std::string, std::vector<std::string>> groups;

    void Init(int32_t dataCount) override {
        Reset(data, dataCount);
        groups.Clear();
    }
    DEEPVAULT_JSON_FIELDS(version, data, groups)
};

// Every look-up of a group id the table lacks throws std::out_of_range naming it.
class UserNicks : public TableBase<UserNicks, UserNicksDataSet> {
public:
    static constexpr TableKind kKind = TableKind::UserNicks;
    using Data = UserNicksData;

    // Without exceptions (null), a copy of the group's whole list; with them, the group's
    // nicknames in order without those in exceptions and without userNick.
    static std::vector<std::string> GetTargets(std::string_view userNick, std::string_view groupId,
                                               const std::vector<std::string>* exceptions);
    static bool HasNick(std::string_view nick, std::string_view leagueGroup);
    // A random nickname of the group other than myNick. A group with no other nickname logs an
    // error and gives an empty name.
    static std::string GetMatchingAINick(std::string_view matchingGroup, std::string_view myNick);
    // A random group id, other than exception when that is not empty. When no other group exists
    // the error is logged and the only group given; an empty table gives an empty id.
    static std::string GetNewGroup(std::string_view exception);

private:
    static const std::vector<std::string>& Group(std::string_view groupId);
};

}  // namespace Tables
