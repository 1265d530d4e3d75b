// Nickname groups of generated PVP opponents: group lists, membership and the random draws.
#include "data/tables/UserNicks.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/ExtentionMethod.h"
#include "foundation/LogEx.h"

namespace Tables {

// Answers questions about nickname groups and draws nicknames or group ids from them. Look-ups by
// group id go through this method, which returns a reference into the loaded table, so an unknown
// id ends in an exception before filtering or drawing starts. The draws first make sure a
// permitted candidate exists, then hand the list and the excluded value to the shared random
// helper.
const std::vector<std::string>& UserNicks::Group(std::string_view groupId) {
    if (const auto* group = Db().groups.Find(groupId)) return *group;
    throw std::out_of_range("Tables::UserNicks has no group \"" + std::string(groupId) + "\"");
}

std::vector<std::string> UserNicks::GetTargets(std::string_view userNick, std::string_view groupId,
                                               const std::vector<std::string>* exceptions) {
    const std::vector<std::string>& group = Group(groupId);
    // A null list also keeps userNick in the result, while an empty list still filters it out. For
    // group A, B, C with userNick B, null gives A, B, C and an empty list gives A, C.
    if (exceptions == nullptr) return group;
    std::vector<std::string> targets;
    for (const std::string& nick : group) {
        if (nick == userNick) continue;
        if (std::find(exceptions->begin(), exceptions->end(), nick) != exceptions->end()) continue;
        targets.push_back(nick);
    }
    return targets;
}

bool UserNicks::HasNick(std::string_view nick, std::string_view leagueGroup) {
    const std::vector<std::string>& group = Group(leagueGroup);
    return std::find(group.begin(), group.end(), nick) != group.end();
}

// Both draws below go through the bounded redraw of ExtentionMethod, checked first for a candidate
// so that data short of one is reported here rather than as a silent default.
std::string UserNicks::GetMatchingAINick(std::string_view matchingGroup, std::string_view myNick) {
    const std::vector<std::string>& group = Group(matchingGroup);
    // all_of is true for an empty group, so that case ends here as well.
    if (std::all_of(group.begin(), group.end(), [&](const std::string& nick) { return nick == myNick; })) {
        LogEx::E(Log::Table, "UserNicks: group {0} holds no nickname but the player's", matchingGroup);
        return {};
    }
    return ExtentionMethod::GetRandomValue(group, std::string(myNick));
}

std::string UserNicks::GetNewGroup(std::string_view exception) {
    const std::vector<std::string> ids = Db().groups.Keys();
    if (ids.empty()) {
        LogEx::E(Log::Table, "UserNicks: no nickname group");
        return {};
    }
    if (exception.empty()) return ExtentionMethod::GetRandomValue(ids);
    // True when the ids hold nothing but exception. An exception that names no group makes this
    // false, and the draw below then covers all ids.
    if (std::all_of(ids.begin(), ids.end(), [&](const std::string& id) { return id == exception; })) {
        LogEx::E(Log::Table, "UserNicks: no group but {0}; it is given again", exception);
        return ids.front();
    }
    return ExtentionMethod::GetRandomValue(ids, std::string(exception));
}

}  // namespace Tables
