// PoolFactory: which pools each scene has, filled at once when its scene starts, and the takes by
// pool key and template name that the rest of the game uses. The pool keys here are the ones every
// pooled class returns itself to. A key's element kind and create function come from its binding
// (PoolBindings), made by the subsystem that owns the kind; a key without one is logged and skipped.
//
// The takes are templates over the element kind so that this header can be read before the kinds'
// own headers; call them as PoolFactory::GenerateTrap<>(...) (or with a base kind that the key's
// binding holds).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/GameScene.h"
#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolPlan.h"
#include "engine/core/Object.h"
#include "foundation/ExtentionMethod.h"
#include "foundation/Velmora/MonoSingletonWithCreateDontDestory.h"

class ParticleFx;
class AnimationObject;
class Trap;
class Monster;
class Bullet;
class Skill;
class Treasure;
class Guide;
class Token;
class Key;
class TriggerObject;
class MergeShotOrbitContainer;
namespace UI {
class Card;
class HUD;
class UISlot;
class UIPop;
class UIToken;
class UICurveAbsorb;
}  // namespace UI

class PoolFactory : public Velmora::MonoSingletonWithCreateDontDestory<PoolFactory> {
public:
    static constexpr const char* CARD = "Card";
    static constexpr const char* TRAP = "Trap";
    static constexpr const char* HUD = "HUD";
    static constexpr const char* ANIM_OBJ = "AnimationObject";
    static constexpr const char* MONSTER = "Monster";
    static constexpr const char* BULLET = "Bullet";
    static constexpr const char* SKILL = "Skill";
    static constexpr const char* PARTICLEFX = "Particle";
    static constexpr const char* UISlot = "UISlot";
    static constexpr const char* UIPOP = "UIPop";
    static constexpr const char* POOL_OBJ_Treasure = "POOL_OBJ_Treasure";
    static constexpr const char* POOL_OBJ_Token = "POOL_OBJ_Token";
    static constexpr const char* POOL_OBJ_UICurvedAbosrb = "POOL_OBJ_UICURVEDABSORB";
    static constexpr const char* POOL_OBJ_UIToken = "POOL_OBJ_UIToken";
    static constexpr const char* POOL_OBJ_GuideRange = "POOL_OBJ_GuideRange";
    static constexpr const char* POOL_OBJ_MergeShotContainer = "POOL_OBJ_MergeShotContainer";
    static constexpr const char* POOL_OBJ_Key = "POOL_OBJ_Key";
    static constexpr const char* POOL_OBJ_Trigger = "POOL_OBJ_Trigger";

    // Nothing to prepare: the pools are made per scene.
    void Init() {}

    // Tutorial, Game and both PVP scenes: common and battle pools; Lobby: common and lobby pools;
    // every other value (Intro, Title, Config, None, anything outside 0..7): none.
    static void CreatePool(GameScene scene);
    static void CreatePoolCommon();
    static void CreatePoolLobby();
    static void CreatePoolGame();
    // Makes and fills each plan's pool through its key's binding, in order; returns the number of
    // instances asked for by the plans that could be made.
    static int32_t Fill(const std::vector<PoolPlan>& plans);

    // --- takes: the pooled component, or none (logged by the pool) ---
    template <class T = Bullet>
    static T* GenerateBullet(std::string_view prefabName, engine::Object* parent) {
        return TakeUnder<T>(BULLET, prefabName, parent);
    }
    template <class T = Skill>
    static T* GenerateSkill(std::string_view prefabName, engine::Object* parent) {
        return TakeUnder<T>(SKILL, prefabName, parent);
    }
    // Placed under parent keeping its world position; no local reset.
    template <class T = Monster>
    static T* GenerateMonster(std::string_view prefabName, engine::Object* parent) {
        return Velmora::PoolingSystem::PoolMan::In()->Get<T>(MONSTER, prefabName, parent);
    }
    template <class T = UI::Card>
    static T* GenerateCard(std::string_view prefabName, engine::Object* parent) {
        return TakeThenPlace<T>(CARD, prefabName, parent);
    }
    template <class T = Trap>
    static T* GenerateTrap(std::string_view prefabName, engine::Object* parent) {
        return TakeThenPlace<T>(TRAP, prefabName, parent);
    }
    template <class T = UI::HUD>
    static T* GenerateHUD(std::string_view prefabName, engine::Object* parent) {
        return TakeThenPlace<T>(HUD, prefabName, parent);
    }
    template <class T = UI::UISlot>
    static T* GenerateUISlot(std::string_view prefabName, engine::Object* parent) {
        return TakeThenPlace<T>(UISlot, prefabName, parent);
    }
    // No set-up makes this pool: it always gives none.
    template <class T = AnimationObject>
    static T* GenerateAnimObject(std::string_view prefabName, engine::Object* parent) {
        return TakeThenPlace<T>(ANIM_OBJ, prefabName, parent);
    }
    template <class T = Treasure>
    static T* GenerateTreasure(std::string_view prefabName, engine::Object* parent) {
        return TakeThenPlace<T>(POOL_OBJ_Treasure, prefabName, parent);
    }
    template <class T = Guide>
    static T* GenerateGuide(std::string_view prefabName, engine::Object* parent) {
        return TakeThenPlace<T>(POOL_OBJ_GuideRange, prefabName, parent);
    }
    template <class T = Token>
    static T* GenerateToken(std::string_view prefabName, engine::Object* parent) {
        return TakeThenPlace<T>(POOL_OBJ_Token, prefabName, parent);
    }
    template <class T = Key>
    static T* GenerateKey(std::string_view prefabName, engine::Object* parent) {
        return TakeThenPlace<T>(POOL_OBJ_Key, prefabName, parent);
    }
    template <class T = TriggerObject>
    static T* GenerateTriggerObject(std::string_view prefabName, engine::Object* parent) {
        return TakeThenPlace<T>(POOL_OBJ_Trigger, prefabName, parent);
    }
    template <class T = UI::UIToken>
    static T* GenerateUIToken(std::string_view prefabName, engine::Object* parent) {
        return TakeThenPlace<T>(POOL_OBJ_UIToken, prefabName, parent);
    }
    template <class T = UI::UICurveAbsorb>
    static T* GenerateUICurvedAbsorb(std::string_view prefabName, engine::Object* parent) {
        return TakeThenPlace<T>(POOL_OBJ_UICurvedAbosrb, prefabName, parent);
    }
    template <class T = UI::UIPop>
    static T* GenerateUIPop(std::string_view prefabName, engine::Object* parent) {
        return TakeThenPlace<T>(UIPOP, prefabName, parent);
    }
    template <class T = MergeShotOrbitContainer>
    static T* GenerateOrbitContainer(std::string_view prefabName, engine::Object* parent) {
        return TakeThenPlace<T>(POOL_OBJ_MergeShotContainer, prefabName, parent);
    }

    // The effect of an effect row, taken from "Particle" with no parent: active but not yet playing
    // (the caller starts it with Activate). With trfInit it is placed under parent keeping its
    // world position. None for an id without a row (the table logs it) and for a row whose template
    // the pool lacks, such as a row without isPool (logged).
    static ParticleFx* GenerateFx(std::string_view fxId, engine::Object* parent, bool trfInit);

private:
    // Taken without a parent (its enable hooks run under the holder), then parented under parent
    // with the local placement reset.
    template <class T>
    static T* TakeThenPlace(const char* key, std::string_view prefabName, engine::Object* parent) {
        T* taken = Velmora::PoolingSystem::PoolMan::In()->Get<T>(key, prefabName, nullptr);
        if (taken != nullptr) ExtentionMethod::SetParentTm(taken->Tf(), parent);
        return taken;
    }
    // Taken under parent, then the local placement reset there.
    template <class T>
    static T* TakeUnder(const char* key, std::string_view prefabName, engine::Object* parent) {
        T* taken = Velmora::PoolingSystem::PoolMan::In()->Get<T>(key, prefabName, parent);
        if (taken != nullptr) ExtentionMethod::SetParentTm(taken->Tf(), parent);
        return taken;
    }
};
