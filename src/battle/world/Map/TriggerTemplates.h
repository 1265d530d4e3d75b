// TriggerTemplates: the template of the pooled TriggerObject and the binding of its pool
// "POOL_OBJ_Trigger", registered at start-up with the other subsystems' lists.
#pragma once

#include "app/TemplateRegistry.h"

class TriggerTemplates {
public:
    static TemplateRegistry::List List();
    // Binds "POOL_OBJ_Trigger" to TriggerObject.
    static void BindPools();
};
