// MonsterHudHolder: the anchors on a monster that its HUD items follow: the log text, damage
// numbers, dropped gold, dropped mana and the hit-point bar.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class MonsterHudHolder : public engine::Component {
public:
    MonsterHudHolder() = default;
    MonsterHudHolder(const MonsterHudHolder& other)
        : engine::Component(other),
          log_(other.log_),
          dmg_(other.dmg_),
          gold_(other.gold_),
          mana_(other.mana_),
          hp_(other.hp_) {}

    // Each anchor's transform, null when the template set none.
    engine::Transform* log() const { return Of(log_); }
    engine::Transform* dmg() const { return Of(dmg_); }
    engine::Transform* gold() const { return Of(gold_); }
    engine::Transform* mana() const { return Of(mana_); }
    engine::Transform* hp() const { return Of(hp_); }

    // Set by the template.
    void SetAnchors(engine::Object* logAnchor, engine::Object* dmgAnchor, engine::Object* goldAnchor,
                    engine::Object* manaAnchor, engine::Object* hpAnchor) {
        log_ = logAnchor;
        dmg_ = dmgAnchor;
        gold_ = goldAnchor;
        mana_ = manaAnchor;
        hp_ = hpAnchor;
    }

private:
    static engine::Transform* Of(const engine::Ref<engine::Object>& anchor) {
        engine::Object* object = anchor.Get();
        return object != nullptr ? &object->Tf() : nullptr;
    }

    engine::Ref<engine::Object> log_;
    engine::Ref<engine::Object> dmg_;
    engine::Ref<engine::Object> gold_;
    engine::Ref<engine::Object> mana_;
    engine::Ref<engine::Object> hp_;
};
