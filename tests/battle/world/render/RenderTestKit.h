// The world of the monster drawing tests: the shipped design tables and skeletons, an effect pool
// whose effects stay until recycled, a skill pool of recording skills, and a monster built the way
// the templates build one, with a scripted actives entity and an event entity that records its
// calls out (melee hit, bullet, sound) instead of making them.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/ResourceMan.h"
#include "app/TableResourceSource.h"
#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/effects/ParticleFactory.h"
#include "app/effects/ParticleFx.h"
#include "app/pools/PoolFactory.h"
#include "app/skeleton/SkeletonAnimRenderer.h"
#include "battle/traps/Skill/Skill.h"
#include "battle/world/ControlEntity.h"
#include "battle/world/Controller/FlyController.h"
#include "battle/world/Controller/JumpController.h"
#include "battle/world/Controller/MonsterBodyController.h"
#include "battle/world/Controller/MovementController.h"
#include "battle/world/FxRenderer.h"
#include "battle/world/Monster.h"
#include "battle/world/MonsterActiveEntity.h"
#include "battle/world/MonsterAnimEventEntity.h"
#include "battle/world/RenderEntity.h"
#include "battle/world/controller/ControllerTestKit.h"
#include "data/tables/TableMan.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PlatformerCharacter.h"
#include "engine/render/particles/ParticleSystem.h"
#include "engine/render/skeleton/SkeletonAnimation.h"
#include "engine/testing/Harness.h"

namespace rendertest {

using engine::Object;

// Answers which conditions the monster has actives for and which of them are ready; records
// every DoActive asked of it.
class ScriptedActives : public MonsterActiveEntity {
public:
    // The two sets are independent. With a condition in has but not in ready, HasActive says true
    // while DoActive says false; a test that wants a usable active puts it in both.
    std::set<MonsterActiveCondition> has;
    std::set<MonsterActiveCondition> ready;
    // Kept in call order with repeats, so a test can check both how often and in what order the
    // monster asked.
    std::vector<MonsterActiveCondition> asked;

    bool DoActive(MonsterActiveCondition condition) override {
        // Recorded before the answer is worked out, so a refused request shows up as well.
        asked.push_back(condition);
        return ready.count(condition) != 0;
    }
    bool HasActive(MonsterActiveCondition condition) const override { return has.count(condition) != 0; }
};

// One FireBullet call as it was made. The transform is borrowed from the monster and the template
// name is copied, so only the name outlives the monster.
struct Shot {
    engine::Transform* from = nullptr;
    std::string bulletTemplate;
};

// Replaces just the three calls that leave the entity. The base class's handling of skeleton
// events stays in place, so an animation event still takes its normal route and ends in these
// counters.
class RecordingEvents : public MonsterAnimEventEntity {
public:
    int melee = 0;
    std::vector<Shot> shots;
    std::vector<std::string> sounds;

protected:
    // The base version is not called: a melee event raises the count and hits nothing.
    void MeleeAttack() override { ++melee; }
    void FireBullet(engine::Transform* fireTrf, const std::string& bulletTemplate) override {
        shots.push_back({fireTrf, bulletTemplate});
    }
    void PlaySfx(const std::string& soundId) override { sounds.push_back(soundId); }
};

class RecordingSkill : public Skill {
public:
    // SkillsOut uses this to tell a skill that was started from one that was merely preloaded.
    int activations = 0;
    void Activate(glm::vec3 position) override {
        // The base activation still runs, so the skill behaves as usual; the count rises once it
        // has returned.
        Skill::Activate(position);
        ++activations;
    }
};

// The effect templates the shipped monster rows and skeleton events name; each loops without a
// life time, so it stays out of the pool until its owner recycles it.
inline const std::vector<std::string>& EffectIds() {
    // Built on the first call and shared afterwards. The constructor uses each id twice, as the
    // template path behind "Prefabs/Fx/" and as the name to preload, so an effect a test expects
    // to see has to be listed here.
    static const std::vector<std::string> ids = {
        "fx_mon_stun", "fx_mon_poison",       "fx_mon_death",         "fx_mon_death_rare",
        "fx_mon_burn", "fx_mon_attack_swipe", "fx_mon_attack_muzzle", "fx_mon_m111_cast"};
    return ids;
}
inline const std::vector<std::string>& SkillTemplates() {
    static const std::vector<std::string> names = {"LowestHeal", "SelfHeal", "Summon"};
    return names;
}

// Plain pointers into one monster's tree, filled by Make. The rig owns nothing: copying it copies
// the pointers, and they are valid only while the monster's objects exist.
struct Rig {
    Object* object = nullptr;
    Monster* monster = nullptr;
    controllertest::TestAI* ai = nullptr;
    RenderEntity* render = nullptr;
    FxRenderer* fx = nullptr;
    RecordingEvents* events = nullptr;
    ScriptedActives* actives = nullptr;
    Controller::MovementController* movement = nullptr;
    SkeletonAnimRenderer* skeleton = nullptr;

    engine::Skeleton& Pose() const { return *skeleton->_skeleton(); }
    // The result of FindDeep is dereferenced unchecked, so the name has to be one that exists
    // below the monster, such as "head" or "fireBone".
    engine::Transform& Child(const char* name) const { return object->FindDeep(name)->Tf(); }
};

// Sets up the whole world in its constructor, so a test body starts with tables, layout, resources
// and filled pools. Googletest builds a new fixture for each test, which repeats this setup every
// time. The order matters: effect templates and the resource source come before LoadAll, and the
// pools are created and preloaded last.
class RenderWorld : public ::testing::Test {
protected:
    RenderWorld() {
        Tables::TableMan::Load(Tables::RefKind::Client, false);
        controllertest::BuildLayout();
        for (const std::string& id : EffectIds()) {
            engine::Templates::Get().Register("Prefabs/Fx/" + id, [](Object& root) {
                auto* system = root.AddComponent<engine::ParticleSystem>();
                engine::ParticleSettings settings;
                settings.duration = 1.0f;
                settings.loop = true;
                // With this off, an effect does not start playing just because a copy of it was
                // created for the pool.
                settings.playOnAwake = false;
                system->SetSettings(settings);
                root.AddComponent<ParticleFx>();
            });
        }
        TableResourceSource::Install();  // the rows' skeletons and sprites, as the game wires them
        ResourceMan::In()->LoadAll();
        auto* pools = Velmora::PoolingSystem::PoolMan::In();
        pools->Init();
        auto* effects = pools->CreatePool<ParticleFx>(PoolFactory::PARTICLEFX, ParticleFactory::Create);
        // Two copies of each effect: the eight ids give sixteen pooled effects, so the same effect
        // can be out twice without a new one being made.
        for (const std::string& id : EffectIds())
            effects->Preload(id, id, 2);
        auto* skills = pools->CreatePool<Skill>(
            PoolFactory::SKILL,
            [](const std::string& templateName, const Velmora::PoolingSystem::PoolParam&) {
                // Every template name yields a RecordingSkill; the name just becomes the object's
                // name. The cast gives the lambda the Skill pointer that the pool is typed on.
                return static_cast<Skill*>(Object::Create(templateName)->AddComponent<RecordingSkill>());
            });
        for (const std::string& name : SkillTemplates())
            skills->Preload(name, name, 1);
    }

    // A monster of the id standing on the ground floor at x = 1, initialised through the monster's
    // own fan-out.
    Rig Make(const std::string& id) {
        Rig rig;
        rig.object = Object::Create(id);
        rig.object->SetLayer(controllertest::kMonsterLayer);
        rig.object->Tf().SetPosition({1.0f, controllertest::FloorY(0), 0.0f});
        // Offsets are local to the monster, whose origin is at its feet on the floor, so the head
        // sits 1.2 above the floor and "headup" 1.65.
        Place("body", rig.object, {0.0f, 0.6f, 0.0f});
        Place("head", rig.object, {0.0f, 1.2f, 0.0f});
        Place("headup", rig.object, {0.0f, 1.65f, 0.0f});
        Object* drawing = Place("render", rig.object, {0.0f, 0.0f, 0.0f});
        Place("fireBone", drawing, {0.45f, 0.75f, 0.0f});
        // The engine's animation component sits on a child of its own, while the renderer that
        // drives it goes on the parent "render" object.
        Place("skeleton", drawing, {0.0f, 0.0f, 0.0f})->AddComponent<engine::SkeletonAnimation>();
        rig.skeleton = drawing->AddComponent<SkeletonAnimRenderer>();
        rig.render = drawing->AddComponent<RenderEntity>();
        rig.fx = drawing->AddComponent<FxRenderer>();
        rig.events = drawing->AddComponent<RecordingEvents>();

        // The box is shifted up by half its height, so its lower edge meets the monster's origin:
        // a height of 1.2 would give an offset of 0.6 and a box from 0 to 1.2.
        rig.object->AddComponent<engine::BoxCollider>(controllertest::kBodySize,
                                                      glm::vec2(0.0f, controllertest::kBodySize.y * 0.5f));
        rig.object->AddComponent<engine::PlatformerCharacter>(true);
        rig.object->AddComponent<MonsterBodyController>()->Settings() = controllertest::BodySettings();
        rig.movement = rig.object->AddComponent<Controller::MovementController>();
        rig.object->AddComponent<FlyController>();
        rig.object->AddComponent<JumpController>();
        auto* control = rig.object->AddComponent<ControlEntity>();
        rig.ai = rig.object->AddComponent<controllertest::TestAI>();
        auto* battle = rig.object->AddComponent<controllertest::TestBattle>();
        rig.actives = rig.object->AddComponent<ScriptedActives>();
        // The references are set by hand because no template does it here. They have to be in
        // place before Init, which passes the initialisation on to these parts.
        rig.monster = rig.object->AddComponent<Monster>();
        rig.monster->control = control;
        rig.monster->ai = rig.ai;
        rig.monster->battle = battle;
        rig.monster->render = rig.render;
        rig.monster->activeController = rig.actives;
        rig.monster->eventHandler = rig.events;
        rig.monster->Init(id);
        // Init binds the row's skeleton first; activation then resets the look, so a rig is handed
        // out ready to play animations.
        rig.render->Activate();
        return rig;
    }

    // Effects of the template now out of the pool and playing.
    static std::vector<ParticleFx*> Shown(const std::string& templateName) {
        std::vector<ParticleFx*> shown;
        for (ParticleFx* fx : Object::FindAllOfType<ParticleFx>(true)) {
            // Three conditions together: the template's name, active in the hierarchy, and not yet
            // recycled. An idle copy waiting in the pool has the right name but fails the others.
            if (fx->Owner()->Name() == templateName && fx->Owner()->ActiveInHierarchy() && !fx->IsRecycled())
                shown.push_back(fx);
        }
        return shown;
    }
    // Every effect out of its pool.
    static size_t EffectsOut() { return Object::FindAllOfType<ParticleFx>(false).size(); }
    static std::vector<RecordingSkill*> SkillsOut() {
        std::vector<RecordingSkill*> out;
        for (RecordingSkill* skill : Object::FindAllOfType<RecordingSkill>(false)) {
            // The count only grows, so this means "activated at least once", not "running now".
            if (skill->activations > 0) out.push_back(skill);
        }
        return out;
    }

    // As a member it is constructed before the constructor's body runs, so the runtime exists by
    // the time the first template is registered.
    engine::testing::Harness harness;

private:
    static Object* Place(const char* name, Object* parent, glm::vec3 local) {
        Object* child = Object::Create(name, parent);
        // The position is set after parenting and is relative to the parent: the fire bone at 0.45
        // under a monster at x = 1 ends up at x = 1.45.
        child->Tf().SetLocalPosition(local);
        return child;
    }
};

}  // namespace rendertest
