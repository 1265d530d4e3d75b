// The fifteen atlases and their getters.
#include "app/DynamicResMan.h"

#include <memory>
#include <optional>

#include "data/tables/StageIconSource.h"
#include "engine/io/Resources.h"
#include "engine/render/SpriteLibrary.h"
#include "foundation/LogEx.h"
#include "foundation/Port.h"

namespace {

// The position is the atlas's number, so the order must follow the Atlas enum: index 3 is
// skillIcons, which is looked up as "Sprites/skillIcons". One name too many does not compile, but
// one too few compiles and leaves an empty name at the end.
constexpr std::array<std::string_view, DynamicResMan::kAtlasCount> kFileNames = {
    "cards",    "lobby",  "icons",    "skillIcons", "store", "itemBox",  "stage",    "chapters",
    "tutorial", "common", "monsters", "pvp",        "stat",  "trapPass", "research",
};

// The stage icons of a live manager; once it is gone every icon reads as missing.
class StageIcons : public StageIconSource {
public:
    // The manager is held through a Ref and asked for again on each look-up, because the port
    // shares ownership of this object and may outlive the manager.
    explicit StageIcons(DynamicResMan* resources) : resources_(resources) {}
    engine::SpritePtr StageIcon(std::string_view name) const override {
        if (const DynamicResMan* resources = resources_.Get()) return resources->GetStageIcon(name);
        return StageIconSource::StageIcon(name);
    }

private:
    engine::Ref<DynamicResMan> resources_;
};

}  // namespace

// The value is used as an index without a check, so it must be one of the fifteen kinds.
std::string_view DynamicResMan::FileName(Atlas atlas) {
    return kFileNames[static_cast<size_t>(atlas)];
}

engine::SpriteAtlas& DynamicResMan::AtlasOf(Atlas atlas) {
    // The switch is written once, in the const overload. Casting the const away is allowed because
    // this overload is only called on an object that is not const.
    return const_cast<engine::SpriteAtlas&>(static_cast<const DynamicResMan&>(*this).AtlasOf(atlas));
}

const engine::SpriteAtlas& DynamicResMan::AtlasOf(Atlas atlas) const {
    switch (atlas) {
        case Atlas::cards:
            return cards;
        case Atlas::lobby:
            return lobby;
        case Atlas::icons:
            return icons;
        case Atlas::skillIcons:
            return skillIcons;
        case Atlas::store:
            return store;
        case Atlas::itemBox:
            return itemBox;
        case Atlas::stage:
            return stage;
        case Atlas::chapters:
            return chapters;
        case Atlas::tutorial:
            return tutorial;
        case Atlas::common:
            return common;
        case Atlas::monsters:
            return monsters;
        case Atlas::pvp:
            return pvp;
        case Atlas::stat:
            return stat;
        case Atlas::trapPass:
            return trapPass;
        case Atlas::research:
            return research;
    }
    // Reached only by a value outside the cases above; such a caller gets the common atlas instead
    // of an undefined return.
    return common;
}

void DynamicResMan::AssignAtlases() {
    const engine::SpriteLibrary* library = engine::SpriteLibrary::Current();
    for (size_t i = 0; i < kAtlasCount; ++i) {
        const auto kind = static_cast<Atlas>(i);
        const std::string name(FileName(kind));
        if (library != nullptr) {
            if (const engine::SpriteAtlas* loaded = library->Atlas(name)) {
                // The library's atlas is copied, so this manager keeps its own; the file is not
                // tried then.
                AtlasOf(kind) = *loaded;
                continue;
            }
        }
        std::optional<engine::SpriteAtlas> loaded;
        if (auto file = engine::Resources::FileOf("Sprites/" + name)) {
            // The path may name nothing or something other than a file; loaded then stays empty
            // and the branch for a missing atlas takes over.
            if (std::filesystem::is_regular_file(*file)) loaded = engine::SpriteAtlas::LoadFile(*file);
        }
        if (loaded) {
            AtlasOf(kind) = std::move(*loaded);
        } else {
            LogEx::E(Log::Resources, "the sprite atlas {0} is missing", name);
            // Assigning an empty atlas also drops whatever an earlier call had put there, so a
            // repeated AssignAtlases leaves no old pictures behind.
            AtlasOf(kind) = engine::SpriteAtlas(name);
        }
    }
}

void DynamicResMan::OnAwake() {
    AssignAtlases();
    // Installed after the atlases are filled, so the first stage icon asked for through the port
    // already finds them.
    Port<StageIconSource>::Install(std::make_shared<StageIcons>(this));
    servesStageIcons_ = true;
}

// Only an instance that installed the look-up removes it: one whose OnAwake never ran leaves the
// port alone, and a second call does nothing.
void DynamicResMan::OnDestroy() {
    // A later run (the tests make many) must not find this instance's look-up still installed.
    if (servesStageIcons_) Port<StageIconSource>::Install(nullptr);
    servesStageIcons_ = false;
}

engine::SpritePtr DynamicResMan::Find(const engine::SpriteAtlas& atlas, std::string_view spriteName) const {
    // A miss is logged on every call, so asking for an absent name each frame repeats the line
    // each frame.
    if (engine::SpritePtr sprite = atlas.Get(spriteName)) return sprite;
    LogEx::E(Log::to, "Res not found - {0}", spriteName);
    return nullptr;
}

// Each getter searches its own atlas and no other: a name held only by icons is a miss here.
engine::SpritePtr DynamicResMan::GetCard(std::string_view n) const {
    return Find(cards, n);
}
engine::SpritePtr DynamicResMan::GetLobbySprite(std::string_view n) const {
    return Find(lobby, n);
}
engine::SpritePtr DynamicResMan::GetSprite(std::string_view n) const {
    return Find(icons, n);
}
engine::SpritePtr DynamicResMan::GetUserSkillIcon(std::string_view n) const {
    return Find(skillIcons, n);
}
engine::SpritePtr DynamicResMan::GetStoreSprite(std::string_view n) const {
    return Find(store, n);
}
engine::SpritePtr DynamicResMan::GetItemBoxSprite(std::string_view n) const {
    return Find(itemBox, n);
}
// Also the way the settings' stage icons come in, through StageIcons.
engine::SpritePtr DynamicResMan::GetStageIcon(std::string_view n) const {
    return Find(stage, n);
}
engine::SpritePtr DynamicResMan::GetChapter(std::string_view n) const {
    return Find(chapters, n);
}
engine::SpritePtr DynamicResMan::GetTutorialSprite(std::string_view n) const {
    return Find(tutorial, n);
}
engine::SpritePtr DynamicResMan::GetIconCommon(std::string_view n) const {
    return Find(common, n);
}
engine::SpritePtr DynamicResMan::GetMonsterSprite(std::string_view n) const {
    return Find(monsters, n);
}
engine::SpritePtr DynamicResMan::GetPvpIcon(std::string_view n) const {
    return Find(pvp, n);
}
engine::SpritePtr DynamicResMan::GetStatIcon(std::string_view n) const {
    return Find(stat, n);
}
engine::SpritePtr DynamicResMan::GetTrapPassSprite(std::string_view n) const {
    return Find(trapPass, n);
}
engine::SpritePtr DynamicResMan::GetResearchSprite(std::string_view n) const {
    return Find(research, n);
}
