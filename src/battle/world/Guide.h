// Guide: the pooled marks that follow a point while a card is aimed (floor, tile, screen, vertical
// and range guides). Only the range guide does anything beyond following: it lights up the
// monsters inside the circle of an instant card.
#pragma once

#include "app/Velmora/PoolingSystem/IPooler.h"
#include "battle/traps/TargetChecker.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "foundation/Actor.h"

class Monster;

class Guide : public Actor, public Velmora::PoolingSystem::IPooler {
public:
    Guide() = default;
    Guide(const Guide& other) : Actor(other), Velmora::PoolingSystem::IPooler(other) {}

    // The object whose world position the guide takes each frame; none stops following.
    engine::Ref<engine::Object> followTarget;

    // DeActivate, then back to the guide pool.
    void Recycle() override;
    virtual void Activate(engine::Transform* target);
    virtual void DeActivate() {}
    void OnUpdate() override;
    // Extra per-frame work after following.
    virtual void DoProcess() {}
};

// The kinds below differ only by their templates.
class GuideFloor : public Guide {};
class GuideGhostFloor : public Guide {};
class GuideScreen : public Guide {};
class GuideTile : public Guide {};
class GuideVertical : public Guide {};

class GuideRange : public Guide {
public:
    // White fill strength on a monster inside the circle.
    static constexpr float kFillStrength = 0.7f;

    GuideRange() = default;
    GuideRange(const GuideRange& other)
        : Guide(other), targetChecker(other.targetChecker), range(other.range) {}

    engine::Ref<TargetChecker> targetChecker;  // the circle's sensor
    float range = 0.0f;                        // world units

    void Activate(engine::Transform* target) override;
    // Back to unit scale with the sensor off.
    void DeActivate() override;
    void SetColorEnter(Monster* mon);
    void SetColorExit(Monster* mon);
    // Multiplies the current scale: the template's circle is one unit across.
    void SetRange(float newRange);
};
