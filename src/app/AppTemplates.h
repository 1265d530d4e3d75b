// AppTemplates: the application shell's own template list, registered at start-up.
#pragma once

#include "app/TemplateRegistry.h"

class AppTemplates {
public:
    // The shell's templates, in registration order.
    static TemplateRegistry::List List();
    // Registers List(); throws TemplateRegistryError. Start-up registers it with the other
    // subsystems' lists through TemplateRegistry::RegisterAll.
    static void Register(engine::Templates& store);
};
