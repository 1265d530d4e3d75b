// BootTemplates: the templates of the boot: the title panel.
#pragma once

#include "app/TemplateRegistry.h"

class BootTemplates {
public:
    static TemplateRegistry::List List();
};
