// Tutorial message look-ups, texts and pictures.
#include "data/tables/TutorialMessage.h"

#include "data/tables/TableLookup.h"
#include "data/tables/TableResources.h"
#include "foundation/StringEx.h"

namespace Tables {

std::string TutorialMessageData::GetMessage() const {
    // The row keeps only the text id; the text is looked up at each call and not stored in the
    // row.
    return StringEx::ToLang(messageLangId);
}

engine::SpritePtr TutorialMessageData::GetGuideSprite() const {
    // Both pictures come from the same atlas and differ only in the row's sprite name.
    return TableResources::Sprite(SpriteAtlasKind::tutorial, guideSprite);
}

engine::SpritePtr TutorialMessageData::GetCharacterSprite() const {
    return TableResources::Sprite(SpriteAtlasKind::tutorial, characterSprite);
}

const TutorialMessage::Data* TutorialMessage::Get(std::string_view id) {
    return Lookup::ById(Db().data, id);
}

std::string TutorialMessage::GetMsg(std::string_view id) {
    // Get returns null for an unknown id and Require throws on it, so GetMessage runs only on an
    // existing row.
    return Lookup::Require(Get(id), "TutorialMessage", id).GetMessage();
}

}  // namespace Tables
