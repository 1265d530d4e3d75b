// DynamicResMan: the fifteen sprite atlases of the pictures chosen by name at run time (cards,
// icons, shop, stages, monsters, ...), one getter each. A name an atlas does not hold writes
// "Res not found - <name>" and gives none. The atlases are the files assets/Sprites/<atlas>.json.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "data/tables/TableResources.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "foundation/SingletonMono.h"

class DynamicResMan : public SingletonMono<DynamicResMan> {
public:
    // One per atlas, in field order: the kinds table rows name their pictures by.
    using Atlas = Tables::SpriteAtlasKind;
    static constexpr size_t kAtlasCount = 15;
    // The atlas file's name (without ".json") in the folder "Sprites".
    static std::string_view FileName(Atlas atlas);

    engine::SpriteAtlas cards;       // card pictures, grade frames and backs
    engine::SpriteAtlas lobby;       // lobby stage icons: boss marks, chapter difficulty marks
    engine::SpriteAtlas icons;       // asset and reward icons and frames, alerts
    engine::SpriteAtlas skillIcons;  // user-skill icons
    engine::SpriteAtlas store;       // shop icons and frames, value tags
    engine::SpriteAtlas itemBox;     // bonus boxes, card packs, item-box pictures and frames
    engine::SpriteAtlas stage;       // battle icons such as the merge-level marks
    engine::SpriteAtlas chapters;    // chapter pictures
    engine::SpriteAtlas tutorial;    // tutorial guide and character pictures
    engine::SpriteAtlas common;
    engine::SpriteAtlas monsters;  // monster portraits
    engine::SpriteAtlas pvp;       // PVP league icons
    engine::SpriteAtlas stat;      // stat icons
    engine::SpriteAtlas trapPass;  // trap-pass grade icons
    engine::SpriteAtlas research;  // research icons

    engine::SpritePtr GetCard(std::string_view spriteName) const;
    engine::SpritePtr GetLobbySprite(std::string_view spriteName) const;
    engine::SpritePtr GetSprite(std::string_view spriteName) const;
    engine::SpritePtr GetUserSkillIcon(std::string_view spriteName) const;
    engine::SpritePtr GetStoreSprite(std::string_view spriteName) const;
    engine::SpritePtr GetItemBoxSprite(std::string_view spriteName) const;
    engine::SpritePtr GetStageIcon(std::string_view spriteName) const;
    engine::SpritePtr GetChapter(std::string_view spriteName) const;
    engine::SpritePtr GetTutorialSprite(std::string_view spriteName) const;
    engine::SpritePtr GetIconCommon(std::string_view spriteName) const;
    engine::SpritePtr GetMonsterSprite(std::string_view spriteName) const;
    engine::SpritePtr GetPvpIcon(std::string_view spriteName) const;
    engine::SpritePtr GetStatIcon(std::string_view spriteName) const;
    engine::SpritePtr GetTrapPassSprite(std::string_view spriteName) const;
    engine::SpritePtr GetResearchSprite(std::string_view spriteName) const;

    engine::SpriteAtlas& AtlasOf(Atlas atlas);
    const engine::SpriteAtlas& AtlasOf(Atlas atlas) const;
    // Assigns all fifteen from the view's sprite library, else from the atlas files; an atlas that
    // is nowhere is logged and stays empty (its getter then misses every name).
    void AssignAtlases();
    // Assigns all fifteen once the instance exists, and serves the settings' stage icons.
    void OnAwake() override;
    void OnDestroy() override;

private:
    engine::SpritePtr Find(const engine::SpriteAtlas& atlas, std::string_view spriteName) const;

    bool servesStageIcons_ = false;
};
