// SkillFactory: the create function of the skill-effect pool ("Skill"), the helper that lays out a
// skill template, and the templates of the skill kinds kept in this folder.
#pragma once

#include <functional>
#include <string>

#include "app/GameFactory.h"
#include "app/TemplateRegistry.h"
#include "app/Velmora/PoolingSystem/PoolParam.h"

class Skill;
namespace engine {
class Object;
}

class SkillFactory : public GameFactory {
public:
    // The folder every skill template lives in; the pool finds a template by its last name part,
    // which is the Tables::Skill row's prefabName.
    static constexpr const char* kFolder = "Prefabs/Battle/Skill/";

    // Adds the kind's Skill component (and its kind-specific parts) to the template root.
    using KindBuilder = std::function<Skill*(engine::Object& root)>;

    // A new instance of the template with no parent, its skill given Init(id) with the
    // parameter's text (the Tables::Skill row the pool preloads it for). None when the template is
    // not registered or has no skill (logged, nothing left behind); a missing parameter gives an
    // empty id.
    static Skill* Create(const std::string& prefabName, const Velmora::PoolingSystem::PoolParam& param);
    // Binds the "Skill" pool key to the Skill kind and this create function (start-up, once).
    // Takes from that pool: PoolFactory::GenerateSkill<>() (a kind is reached with dynamic_cast).
    static bool Register();
    // A skill template kFolder + name: the kind's skill on the root (a plain Skill without a
    // builder, or when the builder gives none).
    static TemplateRegistry::Entry Template(const std::string& name, KindBuilder addKind);
    // The templates of this folder: "Bomb" and "BlinkTrap".
    static TemplateRegistry::List Templates();
};
