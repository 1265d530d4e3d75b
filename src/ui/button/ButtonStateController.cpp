// UI::ButtonStateController: state objects gathered into the toggler and switched by index.
#include "ui/button/ButtonStateController.h"

#include "engine/core/Object.h"
#include "foundation/LogEx.h"
#include "ui/button/ButtonStateElement.h"
#include "ui/toggle/ActiveToggler.h"

namespace UI {

void ButtonStateController::FindToggler() {
    if (toggler == nullptr) toggler = Owner()->GetComponent<ActiveToggler>();
}

void ButtonStateController::_reset() {
    FindToggler();
    elements.clear();
    for (ButtonStateElement* element : Owner()->GetComponentsInChildren<ButtonStateElement>(true))
        elements.emplace_back(element);
    if (toggler == nullptr) {
        LogEx::E(Log::UI, "ButtonStateController: {0} has no ActiveToggler", Owner()->Name());
        return;
    }
    // Added in the order of elements, so that one index picks the same state in both lists;
    // SetState relies on this.
    for (const engine::Ref<ButtonStateElement>& element : elements)
        toggler->AddGroup(element->Owner());
    const auto& group = toggler->group();
    // A curIndex outside the group gives a null exclusive instead of reading past the end: with
    // three states, both -1 and 3 do so.
    toggler->SetExclusive(curIndex >= 0 && static_cast<size_t>(curIndex) < group.size()
                              ? group[static_cast<size_t>(curIndex)].Get()
                              : nullptr);
    toggler->SetToggle(true);
}

void ButtonStateController::SetState(int32_t index, std::string_view value) {
    if (toggler == nullptr || index < 0 || static_cast<size_t>(index) >= toggler->group().size()) {
        LogEx::E(Log::UI, "ButtonStateController: {0} has no state {1}", Owner()->Name(), index);
        return;
    }
    toggler->SetExclusive(toggler->group()[static_cast<size_t>(index)].Get());
    toggler->Apply();
    // Remembered so that a later _reset comes back to this state.
    curIndex = index;
    // The element list is checked apart from the group, since an element may be gone while its
    // group entry remains. The state has already been switched by now, so only the text is
    // skipped; an empty value leaves the old text standing.
    if (!value.empty() && static_cast<size_t>(index) < elements.size() &&
        elements[static_cast<size_t>(index)] != nullptr)
        elements[static_cast<size_t>(index)]->SetValue(value);
}

void ButtonStateController::ResetAll() {
    FindToggler();
    if (toggler != nullptr) {
        // Emptied before the refill, so objects that no longer carry a state element do not
        // linger. curIndex is kept, and _reset selects that state again.
        toggler->ClearGroup();
        toggler->SetExclusive(nullptr);
    }
    _reset();
}

}  // namespace UI
