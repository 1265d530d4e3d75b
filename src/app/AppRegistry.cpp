// The game's registration lists.
#include "app/AppRegistry.h"

#include "app/AppTemplates.h"
#include "app/TemplateRegistry.h"
#include "app/pools/AppPools.h"
#include "engine/core/Runtime.h"
#include "ui/UITemplates.h"
#include "ui/fader/UIFader.h"

void AppRegistry::RegisterAll(engine::Runtime& runtime) {
    TemplateRegistry::List ui = UITemplates::List();
    ui.push_back(UIFader::Template());  // the fader lives across scenes, like the canvases
    TemplateRegistry::RegisterAll(runtime.TemplateStore(), {{"app", AppTemplates::List()}, {"ui", ui}});
    AppPools::Register();
}
