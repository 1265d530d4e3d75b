// UI::UIPop: the base of the floating pop labels of the battle (mana gained, key picked up, merge
// level reached), taken from the "UIPop" pool under the HUD holder. A pop rises and fades, then
// recycles itself; any still out at the stage's end go back through the out-of-pool registry.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "app/Velmora/PoolingSystem/IPooler.h"
#include "battle/hud/PopKind.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "foundation/Actor.h"

namespace UI {

class UIPop : public Actor, public Velmora::PoolingSystem::IPooler {
public:
    static constexpr const char* kPoolKey = "UIPop";

    UIPop() = default;
    UIPop(const UIPop& other) : Actor(other), Velmora::PoolingSystem::IPooler(other) {}

    // The pop of kind's template, bound to (content, color) and shown at the world position pos;
    // none without the pool, the template or the HUD holder (logged by the pool).
    static UIPop* GenPop(PopKind kind, const std::string& content, engine::Color color, glm::vec3 pos);

    // DeActivate, off the out-of-pool registry, back to the pool.
    void Recycle() override;
    virtual void Bind(const std::string& /*content*/, engine::Color /*color*/) {}
    // Places the pop at the HUD holder's local point of the world position and registers it as out
    // of its pool.
    virtual void Activate(glm::vec3 pos);
    virtual void DeActivate() {}

    // The local point of the holder's rectangle at the world position seen by the game camera.
    static glm::vec3 WorldToHolderPoint(glm::vec3 pos, engine::Transform* holder);

protected:
    // Alpha 1 and the holder at its origin, then the holder rises to (0, rise) over moveTime
    // (out-quint) while the group fades to 0 over fadeTime (in-circ); the fade's end recycles.
    void Animate(engine::Object* holder, engine::CanvasGroup* cg, float rise, float moveTime, float fadeTime);
    void KillTweens();

    engine::Tween move_;
    engine::Tween fade_;
};

// The pops that show a text (key, mana, perk): the content as given, in the given color.
class UIPopText : public UIPop {
public:
    UIPopText() = default;
    UIPopText(const UIPopText& other) : UIPop(other), holder(other.holder), cg(other.cg) {}

    engine::Ref<engine::Object> holder;
    engine::Ref<engine::CanvasGroup> cg;

    void Bind(const std::string& content, engine::Color color) override;
    void Activate(glm::vec3 pos) override;
    void DeActivate() override { KillTweens(); }

protected:
    // Units the holder rises, and seconds of the rise and of the fade.
    virtual float Rise() const = 0;
    virtual float MoveTime() const = 0;
    virtual float FadeTime() const = 0;
    virtual engine::Text* ContentText() const = 0;
};

}  // namespace UI
