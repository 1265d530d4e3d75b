// Card grade look-ups.
#include "data/tables/CardGrade.h"

#include "data/tables/TableLookup.h"
#include "data/tables/TableResources.h"
#include "foundation/StringEx.h"

namespace Tables {

// Gives the localized names and the pictures of a card grade, and finds its row by key or by
// number, the numeric look-up converting to the key and handing over to the text one.
std::string CardGradeData::GetGradeName() const {
    return StringEx::ToLang(name);
}

std::string CardGradeData::GetRandPackName() const {
    return StringEx::ToLang(randPackName);
}

engine::SpritePtr CardGradeData::GetSprite() const {
    return TableResources::Sprite(SpriteAtlasKind::cards, spriteName);
}

engine::SpritePtr CardGradeData::GetBackSprite() const {
    return TableResources::Sprite(SpriteAtlasKind::cards, backSpriteName);
}

engine::SpritePtr CardGradeData::GetPackSprite() const {
    return TableResources::Sprite(SpriteAtlasKind::itemBox, packSprite);
}

const CardGrade::Data* CardGrade::Get(std::string_view id) {
    return Lookup::ById(Db().data, id);
}

const CardGrade::Data* CardGrade::Get(int32_t grade) {
    // Rows are keyed by member name, so grade 2 becomes "rare" before the text look-up.
    return Get(engine::ToString(static_cast<CardGradeKind>(grade)));
}

engine::SpritePtr CardGrade::GetSprite(std::string_view id) {
    return Lookup::Require(Get(id), "CardGrade", id).GetSprite();
}

}  // namespace Tables
