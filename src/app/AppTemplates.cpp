// The application shell's template list.
#include "app/AppTemplates.h"

TemplateRegistry::List AppTemplates::List() {
    // The shell's pooled effects join this list with their components; the pools, atlases and
    // sorting components of the shell are built in code, not from templates.
    return {};
}

void AppTemplates::Register(engine::Templates& store) {
    TemplateRegistry::Register(store, "app", List());
}
