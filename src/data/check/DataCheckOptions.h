// DataCheckOptions: how much the data validator asks of a folder beyond what its own rows name.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Tables::Check {

struct DataCheckOptions {
    // What the game's code needs of a whole data set besides its rows' references: the literal ids
    // the code uses, one user-skill row per kind and a full starting deck. A small test folder that
    // holds only a few rows turns it off.
    bool complete = true;
    // Trap kinds that must each have a card; nullopt: every kind the game implements.
    std::optional<std::vector<std::string>> trapKindsWithCards;
};

}  // namespace Tables::Check
