// MonsterBulletTemplates: the pebble, spore, rivet and icicle shots.
#include "battle/traps/Bullet/MonsterBulletTemplates.h"

#include <string>

#include "app/SortingLayerName.h"
#include "app/visual/BattleArt.h"
#include "battle/traps/Bullet/Bullet.h"
#include "battle/world/SkillUnit/SkillUnitTemplates.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// Supplies the registry entries for four monster shots that differ only in name and sprite. Each
// entry holds a builder that turns an empty root into a plain Bullet and then dresses its drawing.
constexpr float kShotSize = 0.3f;  // units: about a monster's fist

TemplateRegistry::Entry Shot(const char* name, const char* sprite) {
    // The sprite name is captured as a pointer, so it must outlive the entry; the string literals
    // passed by List do.
    return {std::string(MonsterBulletTemplates::Folder) + name, [sprite](engine::Object& root) {
                SkillUnitTemplates::BuildBullet<Bullet>(root);
                // BuildBullet has to run first, since this child is used without a test.
                engine::Object* drawing = root.Find("render");
                auto* render = drawing->AddComponent<engine::SpriteRenderer>();
                render->SetSprite(BattleArt::Sprite(sprite));
                render->SetSize(glm::vec2(kShotSize));
                render->SetSorting(SortingLayerName::FxBack, 0);
            }};
}

}  // namespace

TemplateRegistry::List MonsterBulletTemplates::List() {
    return {
        Shot("PebbleBullet", "bullet_pebble"),
        Shot("SporeBullet", "bullet_spore"),
        Shot("RivetBullet", "bullet_rivet"),
        Shot("IcicleBullet", "bullet_icicle"),
    };
}
