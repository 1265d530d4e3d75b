// UISlotFactory: list slots made from their templates.
#include "ui/slot/UISlotFactory.h"

#include "app/pools/PoolBindings.h"
#include "app/pools/PoolFactory.h"
#include "ui/slot/UISlot.h"

UI::UISlot* UISlotFactory::Create(const std::string& prefabName,
                                  const Velmora::PoolingSystem::PoolParam& /*param*/) {
    return CreateComponent<UI::UISlot>(prefabName);
}

bool UISlotFactory::Register() {
    // The pool gets Create as a function pointer and makes slots through it. The key must stay the
    // one UISlot::Recycle puts slots back under.
    return PoolBindings::Bind<UI::UISlot>(PoolFactory::UISlot, &UISlotFactory::Create);
}
