// CannonTemplates: the templates of the barrel cannon (trap), its barrel (projectile) and the
// barrel's blast (skill "OakBomb"), named as the trap, projectile and skill rows give them.
#pragma once

#include "app/TemplateRegistry.h"

class CannonTemplates {
public:
    // Radius of the barrel's touch trigger and of its blast (units).
    static constexpr float kBarrelRadius = 0.3f;
    static constexpr float kBlastRadius = 1.5f;
    // The layer monsters live on: the blast reaches that one only.
    static constexpr int kMonsterLayer = 0;
    // Shortest and longest spin of a barrel (seconds).
    static constexpr float kSpinMin = 0.4f;
    static constexpr float kSpinMax = 0.8f;

    // OakBarrelCannon, OakBarrelCannonBullet and OakBomb.
    static TemplateRegistry::List List();
};
