// UI::UISlotPartyMarker: a party marker taken from and returned to the list-slot pool.
#include "battle/hud/wavectl/UISlotPartyMarker.h"

#include "app/pools/PoolFactory.h"
#include "foundation/LogEx.h"

namespace UI {

namespace {
// Hands out party markers from the slot pool in their waiting look and switches them to the
// set-out look, half size with the filler hidden, until they are recycled.
void ShowFiller(const engine::Ref<engine::Image>& filler, bool isOn) {
    if (engine::Image* image = filler.Get()) image->Owner()->SetActive(isOn);
}
}  // namespace

UISlotPartyMarker* UISlotPartyMarker::Generate(engine::Object* holder) {
    UISlot* taken = PoolFactory::GenerateUISlot<UISlot>(TEMPLATE, holder);
    if (taken == nullptr) return nullptr;  // logged by the pool
    auto* marker = dynamic_cast<UISlotPartyMarker*>(taken);
    if (marker == nullptr) {
        LogEx::E(Log::UI, "UISlotPartyMarker: the template {0} is no party marker", TEMPLATE);
        taken->Recycle();
        return nullptr;
    }
    marker->Owner()->SetActive(true);
    // DeActivate restores position and scale but not the filler, so a reused marker would still
    // look empty without this.
    ShowFiller(marker->filler, true);
    marker->SetLocalPosition(glm::vec3(0.0f));
    marker->SetLocalScale(glm::vec3(1.0f));
    return marker;
}

void UISlotPartyMarker::GenComplete() {
    SetLocalScale(glm::vec3(kSetOutScale));
    ShowFiller(filler, false);
}

void UISlotPartyMarker::DeActivate() {
    SetLocalPosition(glm::vec3(0.0f));
    SetLocalScale(glm::vec3(1.0f));
}

void UISlotPartyMarker::Recycle() {
    // The reset comes before the base call, because after that the pool may hand the marker out
    // again.
    DeActivate();
    UISlot::Recycle();
}

}  // namespace UI
