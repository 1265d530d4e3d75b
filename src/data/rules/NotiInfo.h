// NotiConKind and NotiInfo: the kinds of rule-driven badge dots and the message a badge gets when
// the state of one of its kinds is re-evaluated.
#pragma once

#include <cstdint>
#include <string>

#include "engine/text/EnumNames.h"

// Badges subscribe under the member name.
enum class NotiConKind : int32_t {
    ShopDailyFreeItem = 0,
    ShopGetsNewPackage = 1,
    PlayedTutorialResearch = 2,
    PlayedTutorialPvp = 3,
};
DEEPVAULT_ENUM_NAMES(NotiConKind, ShopDailyFreeItem, ShopGetsNewPackage, PlayedTutorialResearch,
                     PlayedTutorialPvp)

struct NotiInfo {
    NotiConKind kind = NotiConKind::ShopDailyFreeItem;
    bool isOn = false;       // the dot should show
    bool hasTarget = false;  // the message concerns one item only
    std::string target;      // that item's id, such as a shop product id
    int32_t targetIdx = -1;  // an item index; -1 for none
};
