// The toggler base: state changes and the children's share of Apply.
#include "ui/toggle/Toggler.h"

#include "foundation/LogEx.h"

namespace UI {

// Holds one on/off state and passes it down a tree of togglers. SetToggle and Toggle store the
// state and then call the virtual Apply, whose base step calls SetToggle on the children. The walk
// stops at a child that is already in the wanted state.
void Toggler::Apply() {
    Toggler* exclusive = _exclusiveChild.Get();
    // A copy: a child's own Apply may reach back into this list.
    const std::vector<engine::Ref<Toggler>> children = _child;
    for (const engine::Ref<Toggler>& entry : children) {
        Toggler* each = entry.Get();
        if (each == nullptr) continue;
        if (exclusive != nullptr) {
            each->SetToggle(each == exclusive ? _toggle : !_toggle);
        } else {
            each->SetToggle(_toggle);
        }
    }
}

void Toggler::SetToggle(bool isOn) {
    // This also ends the loop when two togglers list each other as plain children: A sets B, B
    // sets A, and A already matches.
    if (_toggle == isOn) return;
    _toggle = isOn;
    Apply();
}

void Toggler::Toggle() {
    _toggle = !_toggle;
    Apply();
}

void Toggler::AddTogglersInChildren() {
    // Cleared first, because the template overload only appends and a second call would list the
    // children twice.
    _child.clear();
    AddTogglersInChildren<Toggler>();
}

Toggler* Toggler::ChildAt(int childIdx, const char* operation) const {
    if (childIdx < 0 || static_cast<size_t>(childIdx) >= _child.size()) {
        LogEx::W(Log::UI, "Toggler.{0}: no child {1} of {2} on {3}", operation, childIdx, _child.size(),
                 Owner()->Name());
        return nullptr;
    }
    return _child[static_cast<size_t>(childIdx)].Get();
}

void Toggler::SetToggleChild(int childIdx, bool isOn) {
    if (Toggler* target = ChildAt(childIdx, "SetToggleChild")) target->SetToggle(isOn);
}

void Toggler::SetToggleChildEx(Toggler* target, bool isOn) {
    // Set before SetToggle, whose Apply reads it. If the state does not change, the new choice
    // shows only at the next Apply.
    _exclusiveChild = target;
    SetToggle(isOn);
}

void Toggler::SetToggleChildEx(int childIdx, bool isOn) {
    if (childIdx < 0 || static_cast<size_t>(childIdx) >= _child.size()) {
        ChildAt(childIdx, "SetToggleChildEx");
        return;
    }
    SetToggleChildEx(_child[static_cast<size_t>(childIdx)].Get(), isOn);
}

}  // namespace UI
