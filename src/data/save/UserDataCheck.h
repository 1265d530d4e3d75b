// UserData::UserDataCheck: the saved ids the design tables must know (cards, deck cards, stages,
// the selected stage and deck page, the best stages) and the records that must exist. At load they
// are repaired with a log line each; a cloud copy that breaks them is refused.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/save/IUserData.h"

namespace UserData {

class UserDataCheck {
public:
    // The part of a tag, or null.
    using PartLookup = std::function<IUserData*(std::string_view tag)>;

    // What is wrong, one line each ("cards: unknown card id 'c999'"); empty when nothing is.
    // Ids are checked only against tables that are loaded and hold rows.
    static std::vector<std::string> FindUnknownIds(const PartLookup& parts);
    // Drops empty records and records of unknown ids, takes unknown cards off the deck pages,
    // gives a deckless save its start pages, points a selection that names no page or stage back
    // to the first page and the start stage. Logs each repair; returns how many were made.
    static int Repair(const PartLookup& parts);

private:
    static int Walk(const PartLookup& parts, bool repair, std::vector<std::string>* problems);
};

}  // namespace UserData
