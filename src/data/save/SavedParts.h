// The 19 saved parts in file order (also the order of the cloud copy), and the typed getters that
// every holder of a set of parts offers.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/save/Asset.h"
#include "data/save/Attendance.h"
#include "data/save/BonusBox.h"
#include "data/save/Cards.h"
#include "data/save/Decks.h"
#include "data/save/GameCache.h"
#include "data/save/GameService.h"
#include "data/save/IUserData.h"
#include "data/save/Monster.h"
#include "data/save/PartType.h"
#include "data/save/Pass.h"
#include "data/save/PlayInfo.h"
#include "data/save/PvpInfo.h"
#include "data/save/Quests.h"
#include "data/save/Research.h"
#include "data/save/Shop.h"
#include "data/save/Stage.h"
#include "data/save/StarReward.h"
#include "data/save/Tickets.h"
#include "data/save/Trophy.h"
#include "data/save/UserInfo.h"

namespace UserData {

// (tag, class) of every part, in file order.
const std::vector<std::pair<std::string, PartType>>& SavedParts();

// The typed getters over an owner that finds a part by tag (`IUserData* PartOf(std::string_view)`):
// the part of that tag when it is of the part's class, else null.
template <class Owner>
class SavedPartGetters {
public:
    GameCache* gameCache() const { return Get<GameCache>("gameCache"); }
    UserInfo* userInfo() const { return Get<UserInfo>("userInfo"); }
    Stages* stages() const { return Get<Stages>("stages"); }
    Cards* cards() const { return Get<Cards>("cards"); }
    Decks* decks() const { return Get<Decks>("decks"); }
    Asset* asset() const { return Get<Asset>("asset"); }
    Tickets* tickets() const { return Get<Tickets>("tickets"); }
    Shop* shop() const { return Get<Shop>("shop"); }
    StarReward* starReward() const { return Get<StarReward>("starReward"); }
    PlayInfo* playInfo() const { return Get<PlayInfo>("playInfo"); }
    BonusBox* bonusBox() const { return Get<BonusBox>("bonusBox"); }
    Trophies* trophies() const { return Get<Trophies>("trophies"); }
    GameService* gameService() const { return Get<GameService>("gameService"); }
    Quests* quests() const { return Get<Quests>("quests"); }
    PvpInfo* pvpInfo() const { return Get<PvpInfo>("pvpInfo"); }
    Monsters* monsters() const { return Get<Monsters>("monsters"); }
    Pass* pass() const { return Get<Pass>("pass"); }
    Researchs* researchs() const { return Get<Researchs>("researchs"); }
    Attendance* attendance() const { return Get<Attendance>("attendance"); }

private:
    template <class T>
    T* Get(std::string_view tag) const {
        return dynamic_cast<T*>(static_cast<const Owner&>(*this).PartOf(tag));
    }
};

}  // namespace UserData
