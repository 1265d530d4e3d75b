// MonsterBulletTemplates: the plain projectiles the monsters throw (the Bullet rows a monster's
// `bullet` names that need no kind of their own): a Bullet with its trigger and a small sprite.
#pragma once

#include "app/TemplateRegistry.h"

class MonsterBulletTemplates {
public:
    static constexpr const char* Folder = "Prefabs/Battle/Bullet/";

    static TemplateRegistry::List List();
};
