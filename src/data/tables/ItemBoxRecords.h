// The typed records an item box is written in, one record type per keyword, and the list of one
// keyword's records.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/io/JsonFields.h"
#include "engine/text/EnumNames.h"

namespace Tables::ItemBoxes {

// The keys of a box's JSON object; NONE names no record type.
enum class Keyword : int32_t {
    NONE = 0,
    boxInfo = 1,
    bonusBoxPick = 2,
    cardGradePick = 3,
    cardGradePickUnlock = 4,
    shopCardBoxPick = 5,
    asset = 6,
    card = 7,
    desc = 8,
};
DEEPVAULT_ENUM_NAMES(Keyword, NONE, boxInfo, bonusBoxPick, cardGradePick, cardGradePickUnlock,
                     shopCardBoxPick, asset, card, desc)

// The kind of box: a kind containing "cgBox" is a card-grade box.
struct BoxInfo {
    std::string kind;
    int32_t KindNo = 0;  // read by no code
    DEEPVAULT_JSON_FIELDS(kind, KindNo)
};

// One card of a grade drawn by weight: rates[i] weighs grade i + 1, counts[i] is the copies then.
struct BonusBoxPick {
    std::vector<int32_t> rates;
    std::vector<int32_t> counts;
    DEEPVAULT_JSON_FIELDS(rates, counts)
};

// One trap card of the grade, never one of the exceptions.
struct CardGradePick {
    int32_t grade = 0;
    std::vector<std::string> exceptions;
    DEEPVAULT_JSON_FIELDS(grade, exceptions)
};

// The same among the cards the player has unlocked.
struct CardGradePickUnlock {
    int32_t grade = 0;
    std::vector<std::string> exceptions;
    DEEPVAULT_JSON_FIELDS(grade, exceptions)
};

// grades[i] distinct trap cards of grade i + 1, each given counts[i] times.
struct ShopCardBoxPick {
    std::vector<int32_t> grades;
    std::vector<int32_t> counts;
    DEEPVAULT_JSON_FIELDS(grades, counts)
};

// A fixed amount of an asset (an AssetKind name).
struct Asset {
    std::string kind;
    int32_t quantity = 0;
    DEEPVAULT_JSON_FIELDS(kind, quantity)
};

// A fixed card.
struct Card {
    std::string id;
    int32_t quantity = 0;
    DEEPVAULT_JSON_FIELDS(id, quantity)
};

// How the box is shown: picture and frame in the item-box atlas, text id of its name.
struct Desc {
    std::string sprite;
    std::string frameSprite;
    std::string nameID;
    std::vector<int32_t> count;  // read by no code
    DEEPVAULT_JSON_FIELDS(sprite, frameSprite, nameID, count)
};

// The records of one keyword; the alternative's index is the keyword's value.
using RecordList =
    std::variant<std::monostate, std::vector<BoxInfo>, std::vector<BonusBoxPick>, std::vector<CardGradePick>,
                 std::vector<CardGradePickUnlock>, std::vector<ShopCardBoxPick>, std::vector<Asset>,
                 std::vector<Card>, std::vector<Desc>>;

namespace detail {
template <class T, class... Lists>
constexpr int32_t IndexIn(const std::variant<Lists...>*) {
    int32_t index = 0;
    int32_t found = 0;  // the monostate's, NONE
    ((std::is_same_v<std::vector<T>, Lists> ? (found = index, ++index) : ++index), ...);
    return found;
}
}  // namespace detail

// The keyword of a record type; NONE for any other type.
template <class T>
constexpr Keyword KeywordOf() {
    return static_cast<Keyword>(detail::IndexIn<T>(static_cast<const RecordList*>(nullptr)));
}

}  // namespace Tables::ItemBoxes
