// The table of the saved parts: tags and classes in file order.
#include "data/save/SavedParts.h"

namespace UserData {

// A row's position sets its place in the file and in the cloud copy, so moving one changes both.
// Each tag must match the string its getter in SavedPartGetters asks for, and a class that differs
// from the getter's makes that getter return null.
const std::vector<std::pair<std::string, PartType>>& SavedParts() {
    static const std::vector<std::pair<std::string, PartType>> parts = {
        {"gameCache", PartType::Of<GameCache>()},
        {"userInfo", PartType::Of<UserInfo>()},
        {"stages", PartType::Of<Stages>()},
        {"cards", PartType::Of<Cards>()},
        {"decks", PartType::Of<Decks>()},
        {"asset", PartType::Of<Asset>()},
        {"tickets", PartType::Of<Tickets>()},
        {"shop", PartType::Of<Shop>()},
        {"starReward", PartType::Of<StarReward>()},
        {"playInfo", PartType::Of<PlayInfo>()},
        {"bonusBox", PartType::Of<BonusBox>()},
        {"trophies", PartType::Of<Trophies>()},
        {"gameService", PartType::Of<GameService>()},
        {"quests", PartType::Of<Quests>()},
        {"pvpInfo", PartType::Of<PvpInfo>()},
        {"monsters", PartType::Of<Monsters>()},
        {"pass", PartType::Of<Pass>()},
        {"researchs", PartType::Of<Researchs>()},
        {"attendance", PartType::Of<Attendance>()},
    };
    // The function-local static is built on the first call and lives until program end, so callers
    // may keep this reference.
    return parts;
}

}  // namespace UserData
