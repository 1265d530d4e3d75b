// Asset look-ups, names and pictures.
#include "data/tables/Assets.h"

#include "data/tables/TableResources.h"
#include "foundation/LogEx.h"
#include "foundation/StringEx.h"

namespace Tables {

// Resolves asset rows to what the screens show: the name through the language texts, both pictures
// from the icons atlas. The static picture getters go through Get, so an unknown id is logged
// there once and they return null.
std::string AssetsData::GetName() const {
    return StringEx::ToLang(nameId);
}

engine::SpritePtr AssetsData::GetSprite() const {
    return TableResources::Sprite(SpriteAtlasKind::icons, sprite);
}

engine::SpritePtr AssetsData::GetRewardSprite() const {
    return TableResources::Sprite(SpriteAtlasKind::icons, rewardSprite);
}

const Assets::Data* Assets::Get(std::string_view id) {
    // The pointer leads into the loaded table, so callers borrow the row and must not delete it.
    if (const Data* row = Db().data.Find(id)) return row;
    LogEx::E(Log::Table, "Key Not Found {0}", id);
    return nullptr;
}

engine::SpritePtr Assets::GetSprite(std::string_view id) {
    const Data* row = Get(id);
    return row != nullptr ? row->GetSprite() : nullptr;
}

engine::SpritePtr Assets::GetRewardSprite(std::string_view id) {
    const Data* row = Get(id);
    return row != nullptr ? row->GetRewardSprite() : nullptr;
}

}  // namespace Tables
