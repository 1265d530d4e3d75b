// Table rows' resources from the run's managers.
#include "app/TableResourceSource.h"

#include "app/DynamicResMan.h"
#include "app/ResourceMan.h"
#include "foundation/Port.h"

namespace {

using Kind = Tables::SpriteAtlasKind;
using Getter = engine::SpritePtr (DynamicResMan::*)(std::string_view) const;

// Turns an atlas kind into the DynamicResMan method that serves it, as a pointer to member, so
// Sprite needs one call instead of a switch of calls. The pairs do not always follow the names:
// Kind::icons gives GetSprite, while Kind::common gives GetIconCommon. A new kind needs its own
// case here, or its sprites come back as none.
Getter GetterOf(Kind atlas) {
    switch (atlas) {
        case Kind::cards:
            return &DynamicResMan::GetCard;
        case Kind::lobby:
            return &DynamicResMan::GetLobbySprite;
        case Kind::icons:
            return &DynamicResMan::GetSprite;
        case Kind::skillIcons:
            return &DynamicResMan::GetUserSkillIcon;
        case Kind::store:
            return &DynamicResMan::GetStoreSprite;
        case Kind::itemBox:
            return &DynamicResMan::GetItemBoxSprite;
        case Kind::stage:
            return &DynamicResMan::GetStageIcon;
        case Kind::chapters:
            return &DynamicResMan::GetChapter;
        case Kind::tutorial:
            return &DynamicResMan::GetTutorialSprite;
        case Kind::common:
            return &DynamicResMan::GetIconCommon;
        case Kind::monsters:
            return &DynamicResMan::GetMonsterSprite;
        case Kind::pvp:
            return &DynamicResMan::GetPvpIcon;
        case Kind::stat:
            return &DynamicResMan::GetStatIcon;
        case Kind::trapPass:
            return &DynamicResMan::GetTrapPassSprite;
        case Kind::research:
            return &DynamicResMan::GetResearchSprite;
    }
    // Reached by a value that matches no case; Sprite checks for this null before calling.
    return nullptr;
}

}  // namespace

// The object holds no state and looks its managers up on each call, so nothing from DynamicResMan
// or ResourceMan is captured here.
void TableResourceSource::Install() {
    Port<Tables::TableResourceLoader>::Install(std::make_shared<TableResourceSource>());
}

engine::SpritePtr TableResourceSource::Sprite(Tables::SpriteAtlasKind atlas,
                                              std::string_view spriteName) const {
    const DynamicResMan* atlases = DynamicResMan::In();
    const Getter getter = GetterOf(atlas);
    // Both checks guard the call: a null object or a null member pointer must not be called
    // through.
    return atlases != nullptr && getter != nullptr ? (atlases->*getter)(spriteName) : nullptr;
}

std::shared_ptr<const engine::SkeletonData> TableResourceSource::Skeleton(std::string_view path,
                                                                          std::string_view name) const {
    // Fetched anew on each call, so no pointer outlives the manager.
    ResourceMan* resources = ResourceMan::In();
    return resources != nullptr ? resources->GetSkeletonData(path, name) : nullptr;
}

VideoClipPtr TableResourceSource::Video(std::string_view videoName) const {
    ResourceMan* resources = ResourceMan::In();
    return resources != nullptr ? resources->GetVideoClip(videoName) : nullptr;
}
