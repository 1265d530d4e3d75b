// BuffTemplates: the speed-up burst's template.
#include "battle/world/Buff/BuffTemplates.h"

#include "battle/world/Buff/BufMovSpd.h"

TemplateRegistry::List BuffTemplates::List() {
    return {{BufMovSpd::TEMPLATE, &BufMovSpd::Build}};
}
