// UI::UISlot: takes and returns through the pool of list slots.
#include "ui/slot/UISlot.h"

#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolFactory.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace UI {

void UISlot::OnCreate() {
    // Looked up once at creation, on the slot's own object.
    rect = Owner()->GetComponent<engine::RectTransform>();
}

UISlot* UISlot::Gen(std::string_view templateName, engine::Object* holder) {
    return PoolFactory::GenerateUISlot<UISlot>(templateName, holder);
}

// An override must end by calling this one, or the slot never returns to the pool. The reset comes
// before Put, because from then on the pool may hand the slot out again.
void UISlot::Recycle() {
    SetLocalScale(glm::vec3(1.0f));
    SetPosition(glm::vec3(0.0f));
    SetLocalPosition(glm::vec3(0.0f));
    Velmora::PoolingSystem::PoolMan::In()->Put<UISlot>(PoolFactory::UISlot, this);
}

}  // namespace UI
