// The game's registration lists.
#include "app/AppRegistry.h"

#include "app/AppTemplates.h"
#include "app/TemplateRegistry.h"
#include "app/pools/AppPools.h"
#include "engine/core/Runtime.h"
#include "ui/UITemplates.h"

void AppRegistry::RegisterAll(engine::Runtime& runtime) {
    TemplateRegistry::RegisterAll(runtime.TemplateStore(),
                                  {{"app", AppTemplates::List()}, {"ui", UITemplates::List()}});
    AppPools::Register();
}
