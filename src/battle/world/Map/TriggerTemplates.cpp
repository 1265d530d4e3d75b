// TriggerTemplates: the trigger object's template and pool binding.
#include "battle/world/Map/TriggerTemplates.h"

#include "app/pools/PoolBindings.h"
#include "app/pools/PoolFactory.h"
#include "battle/world/Map/TriggerObject.h"

// Ties the trigger's template path to the function that builds it, and its pool to the type that
// Create takes out and Recycle puts back.
TemplateRegistry::List TriggerTemplates::List() {
    return {{TriggerObject::TEMPLATE, &TriggerObject::Build}};
}

void TriggerTemplates::BindPools() {
    PoolBindings::Bind<TriggerObject>(PoolFactory::POOL_OBJ_Trigger);
}
