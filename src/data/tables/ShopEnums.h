// The column types of the shop product rows: what kind of product, what it is paid with, how its
// purchase record resets and expires, and how a bought reward is presented.
#pragma once

#include <cstdint>

#include "engine/text/EnumNames.h"

enum class ShopKind : int32_t {
    package = 0,
    limitPackage = 1,
    dailyPackage = 2,
    cardBox = 3,
    cardBoxFree = 4,
    daily = 5,
    diamond = 6,
    gold = 7,
    pass = 8,
    dailyFreePack = 9,
    adRemovePack = 10,
};
DEEPVAULT_ENUM_NAMES(ShopKind, package, limitPackage, dailyPackage, cardBox, cardBoxFree, daily, diamond,
                     gold, pass, dailyFreePack, adRemovePack)

// The currency a price is paid in; the member names of diamond, gold, key and ad are also the
// Tables::Assets ids of their icons.
enum class PriceKind : int32_t { free = 0, diamond = 1, cash = 2, ad = 3, gold = 4, key = 5 };
DEEPVAULT_ENUM_NAMES(PriceKind, free, diamond, cash, ad, gold, key)

// day: the purchase record is forgotten after the next midnight.
enum class ResetType : int32_t { None = 0, ts = 1, day = 2 };
DEEPVAULT_ENUM_NAMES(ResetType, None, ts, day)

// openTs: the offer ends a number of seconds after it was opened for the player.
enum class ExpireType : int32_t { None = 0, openTs = 1 };
DEEPVAULT_ENUM_NAMES(ExpireType, None, openTs)

// CardPack is the card-pack opening screen; Various shows the reward display, Various2x the same
// with the rewarded-ad offer that grants the box a second time.
enum class BoxOpenKind : int32_t { CardPack = 0, Various = 1, Various2x = 2 };
DEEPVAULT_ENUM_NAMES(BoxOpenKind, CardPack, Various, Various2x)
