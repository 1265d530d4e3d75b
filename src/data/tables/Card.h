// Tables::Card: the cards the player collects, levels up and plays, with the card ids of each kind
// prepared in the text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/VideoClip.h"
#include "data/tables/CardEnums.h"
#include "data/tables/DataBase.h"
#include "data/tables/TableBase.h"
#include "data/tables/TrapEnums.h"
#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"
#include "engine/render/Sprite.h"

namespace Tables {

struct CardData {
    std::string id;
    std::string name;  // text ids: name, desc, mergeDesc
    std::string spriteName;
    std::string desc;
    std::string mergeDesc;
    std::string videoName;
    int32_t manaCost = 0;
    CardKind kind = CardKind::Trap;
    std::string trapId;  // Tables::Trap id; merge level 1 is the card's base trap
    int32_t grade = 0;   // a CardGradeKind value, 1 to 4
    UseKind useKind = UseKind::Install;
    bool FlipInEvenFloor = false;
    bool isMultipleMissile = false;
    float atkLv = 0;     // attack = base * (1 + atkLv)^(level - 1)
    float hpLv = 0;      // the same for maximum health
    float atkSpdLv = 0;  // added per level above 1
    float frozenLv = 0;  // added per level above 1
    std::string unlockChapter;
    LocateType suitableLocate{};

    // The card picture from the card atlas.
    engine::SpritePtr GetSprite() const;
    // The preview video from the video folder.
    VideoClipPtr GetVideoClip() const;
    std::string GetName() const;     // localized name
    std::string GetExplain() const;  // localized desc
    std::string GetMergeDesc() const;
    // The text of "card_kind_trap" or "card_kind_magic"; empty for another kind.
    std::string GetKindName() const;
    // The template of the card's trap at merge level 1; throws std::out_of_range when the trap
    // tables lack it (logged by the look-up).
    std::string GetTrapPrefab() const;

    DEEPVAULT_JSON_FIELDS(id, name, spriteName, desc, mergeDesc, videoName, manaCost, kind, trapId, grade,
                          useKind, FlipInEvenFloor, isMultipleMissile, atkLv, hpLv, atkSpdLv, frozenLv,
                          unlockChapter, suitableLocate)
};

struct CardDataSet : DataBase {
    engine::Dictionary<std::string, CardData> data;
    // Keyed by CardKind member names ("Trap", "Magic"): the card ids, and the same cards as rows.
    engine::Dictionary<std::string, std::vector<std::string>> cards;
    engine::Dictionary<std::string, std::vector<CardData>> cardDatas;

    void Init(int32_t dataCount) override {
        Reset(data, dataCount);
        cards.Clear();
        cardDatas.Clear();
    }
    DEEPVAULT_JSON_FIELDS(version, data, cards, cardDatas)
};

class Card : public TableBase<Card, CardDataSet> {
public:
    static constexpr TableKind kKind = TableKind::Card;
    using Data = CardData;

    // The row; null after "Wrong Id <id>".
    static const Data* Get(std::string_view id);
    // The card's picture, and the frame and back pictures of its grade. An id without a row, or a
    // grade without one, throws std::out_of_range after the look-up's log.
    static engine::SpritePtr GetSprite(std::string_view id);
    static engine::SpritePtr GetFrame(std::string_view id);
    static engine::SpritePtr GetFrameBack(std::string_view id);
    // GetFrame without the throw: none too for an id or grade without a row (logged) or while a
    // table is not loaded.
    static engine::SpritePtr TryGetFrame(std::string_view id);
    // The card ids of the kind; a kind the text has no list for throws std::out_of_range.
    static const std::vector<std::string>& GetCards(CardKind kind);
    static const std::vector<Data>& GetCardDatas(CardKind kind);
    // The ids of every card of the grade, in table order.
    static std::vector<std::string> GetCardsInGrade(int32_t grade);
    // Those of targets, in their order, whose card has the grade (an id without a row is logged
    // and left out).
    static std::vector<std::string> GetCardsInGrade(const std::vector<std::string>& targets, int32_t grade);
    // Removes, in place, every card whose merge-level-1 trap has exactly this figureKind (the whole
    // value, not a bit: `both` stays when `top` is removed); returns the list it was given.
    static std::vector<std::string>& GetCardsExceptFigure(std::vector<std::string>& cards, FigureKind except);
    // A random card id of the table; empty for an empty table.
    static std::string GetRand();
    // The localized name of the card's grade; throws std::out_of_range for an id without a row.
    static std::string GetGradeName(std::string_view id);
};

}  // namespace Tables
