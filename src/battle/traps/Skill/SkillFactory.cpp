// SkillFactory: skill effects made from their templates, and this folder's skill templates.
#include "battle/traps/Skill/SkillFactory.h"

#include "app/pools/PoolBindings.h"
#include "app/pools/PoolFactory.h"
#include "battle/traps/Skill/BlinkTrap.h"
#include "battle/traps/Skill/Bomb.h"
#include "battle/traps/Skill/Skill.h"
#include "engine/core/Object.h"

// Links the skill pool to its templates: each entry's builder puts a Skill on the root, Register
// binds Create to the pool key, and Create makes an instance by name and gives it its id.
Skill* SkillFactory::Create(const std::string& prefabName, const Velmora::PoolingSystem::PoolParam& param) {
    Skill* skill = CreateComponent<Skill>(prefabName);
    if (skill == nullptr) return nullptr;
    // Init is virtual, so a kind that overrides it runs its own version here.
    skill->Init(param.value_or(std::string()));
    return skill;
}

bool SkillFactory::Register() {
    return PoolBindings::Bind<Skill>(PoolFactory::SKILL, &SkillFactory::Create);
}

TemplateRegistry::Entry SkillFactory::Template(const std::string& name, KindBuilder addKind) {
    return {std::string(kFolder) + name, [addKind](engine::Object& root) {
                // The builder is tested first because calling an empty std::function throws.
                Skill* skill = addKind ? addKind(root) : nullptr;
                // Guarantees the root a Skill component, which Create needs to return anything.
                if (skill == nullptr) root.AddComponent<Skill>();
            }};
}

TemplateRegistry::List SkillFactory::Templates() {
    return {Template("Bomb", [](engine::Object& root) { return Bomb::Build(root); }),
            Template("BlinkTrap", [](engine::Object& root) { return root.AddComponent<BlinkTrap>(); })};
}
