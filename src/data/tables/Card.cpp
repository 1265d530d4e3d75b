// Card look-ups and the card lists of kinds and grades.
#include "data/tables/Card.h"

#include <algorithm>
#include <stdexcept>

#include "data/tables/CardGrade.h"
#include "data/tables/TableLookup.h"
#include "data/tables/TableResources.h"
#include "data/tables/Trap.h"
#include "foundation/ExtentionMethod.h"
#include "foundation/StringEx.h"

namespace Tables {

namespace {

// Joins card rows with their grade row, base trap row, pictures and localized texts. Look-ups by
// card id go through Card::Get, which gives null for an unknown id; callers that must have a row
// pass the result to Lookup::Require, which throws, while the list filters and TryGetFrame deal
// with null themselves. The lists by kind come ready-made from the table, whereas the lists by
// grade are built anew on each call.
template <class List>
const List& KindList(const engine::Dictionary<std::string, List>& lists, CardKind kind, const char* column) {
    // The lists are keyed by the member name, so CardKind::Magic looks for "Magic".
    const std::string name = engine::ToString(kind);
    if (const List* list = lists.Find(name)) return *list;
    throw std::out_of_range("Tables::Card." + std::string(column) + " has no entry \"" + name + "\"");
}

// The grade row of the card's grade; either row missing throws after the look-up's log.
const CardGrade::Data& GradeOf(std::string_view id) {
    const CardData& card = Lookup::Require(Card::Get(id), "Card", id);
    // The card stores its grade as a number; CardGrade::Get turns it into the row key, so 3 finds
    // "epic".
    return Lookup::Require(CardGrade::Get(card.grade), "CardGrade", std::to_string(card.grade));
}

// GradeOf without the throw: null for either row missing (logged) or a table not loaded.
const CardGrade::Data* TryGradeOf(std::string_view id) {
    // TryDb is asked first because Card::Get goes through Db(), which throws while the table is
    // not loaded.
    const CardData* card = Card::TryDb() != nullptr ? Card::Get(id) : nullptr;
    if (card == nullptr || CardGrade::TryDb() == nullptr) return nullptr;
    return CardGrade::Get(card->grade);
}

}  // namespace

engine::SpritePtr CardData::GetSprite() const {
    return TableResources::Sprite(SpriteAtlasKind::cards, spriteName);
}

VideoClipPtr CardData::GetVideoClip() const {
    return TableResources::Video(videoName);
}

std::string CardData::GetName() const {
    return StringEx::ToLang(name);
}

std::string CardData::GetExplain() const {
    return StringEx::ToLang(desc);
}

std::string CardData::GetMergeDesc() const {
    return StringEx::ToLang(mergeDesc);
}

std::string CardData::GetKindName() const {
    switch (kind) {
        case CardKind::Trap:
            return StringEx::ToLang("card_kind_trap");
        case CardKind::Magic:
            return StringEx::ToLang("card_kind_magic");
    }
    return std::string();
}

std::string CardData::GetTrapPrefab() const {
    return Lookup::Require(Trap::Get(trapId, 1), "Trap", trapId).prefabName;
}

const Card::Data* Card::Get(std::string_view id) {
    return Lookup::ById(Db().data, id);
}

engine::SpritePtr Card::GetSprite(std::string_view id) {
    return Lookup::Require(Get(id), "Card", id).GetSprite();
}

engine::SpritePtr Card::GetFrame(std::string_view id) {
    return GradeOf(id).GetSprite();
}

engine::SpritePtr Card::TryGetFrame(std::string_view id) {
    const CardGrade::Data* grade = TryGradeOf(id);
    return grade != nullptr ? grade->GetSprite() : nullptr;
}

engine::SpritePtr Card::GetFrameBack(std::string_view id) {
    return GradeOf(id).GetBackSprite();
}

const std::vector<std::string>& Card::GetCards(CardKind kind) {
    // The reference points into the table's own list, which Init clears, so a caller that needs
    // the ids beyond a reload has to copy them.
    return KindList(Db().cards, kind, "cards");
}

const std::vector<Card::Data>& Card::GetCardDatas(CardKind kind) {
    return KindList(Db().cardDatas, kind, "cardDatas");
}

std::vector<std::string> Card::GetCardsInGrade(int32_t grade) {
    std::vector<std::string> ids;
    for (const auto& [key, row] : Db().data) {
        if (row.grade == grade) ids.push_back(row.id);
    }
    return ids;
}

std::vector<std::string> Card::GetCardsInGrade(const std::vector<std::string>& targets, int32_t grade) {
    std::vector<std::string> ids;
    for (const std::string& id : targets) {
        const Data* row = Get(id);
        if (row != nullptr && row->grade == grade) ids.push_back(id);
    }
    return ids;
}

std::vector<std::string>& Card::GetCardsExceptFigure(std::vector<std::string>& cards, FigureKind except) {
    // A card whose own row or level-1 trap row is missing stays in the list, since there is no
    // figureKind to compare.
    std::erase_if(cards, [except](const std::string& id) {
        const Data* row = Get(id);
        if (row == nullptr) return false;
        const Trap::Data* trap = Trap::Get(row->trapId, 1);
        return trap != nullptr && trap->figureKind == except;
    });
    return cards;
}

std::string Card::GetRand() {
    // The random pick is a key and row pair; first is the key, which is the card id.
    return ExtentionMethod::GetRandomValue(Db().data).first;
}

std::string Card::GetGradeName(std::string_view id) {
    return GradeOf(id).GetGradeName();
}

}  // namespace Tables
