// BuffTemplates: the templates of the buff-giving monster skills (the speed-up burst, an element
// of the "Skill" pool), registered at start-up with the other subsystems' lists.
#pragma once

#include "app/TemplateRegistry.h"

class BuffTemplates {
public:
    static TemplateRegistry::List List();
};
