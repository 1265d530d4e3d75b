// Flagged object groups.
#include "ui/toggle/Activator.h"

#include "foundation/LogEx.h"

namespace UI {

// Keeps a flag per object group and pushes it onto the objects' active state. The setters change
// _toggle first and then call ApplyGroup, which reads the flag back, so that order must hold.
bool Activator::operator[](int groupIdx) const {
    return HasFlag(groupIdx) && _toggle[static_cast<size_t>(groupIdx)];
}

void Activator::ApplyGroup(int idx) {
    // Both limits are needed, because _toggle can have any length while groups() has four entries:
    // with six flags, index 5 passes HasFlag and only the second test stops it.
    if (!HasFlag(idx) || idx >= static_cast<int>(groups().size())) return;
    const bool isOn = _toggle[static_cast<size_t>(idx)];
    for (const engine::Ref<engine::Object>& entry : *groups()[static_cast<size_t>(idx)]) {
        if (engine::Object* each = entry.Get()) each->SetActive(isOn);
    }
}

void Activator::ApplyGroup() {
    for (int idx = 0; idx < static_cast<int>(_toggle.size()); ++idx)
        ApplyGroup(idx);
}

void Activator::SetToggle(int groupIdx, bool isOn) {
    if (!HasFlag(groupIdx)) {
        LogEx::W(Log::UI, "Activator.SetToggle: no group {0} of {1} on {2}", groupIdx, _toggle.size(),
                 Owner()->Name());
        return;
    }
    _toggle[static_cast<size_t>(groupIdx)] = isOn;
    ApplyGroup(groupIdx);
}

void Activator::SetToggle(bool isOn) {
    for (size_t i = 0; i < _toggle.size(); ++i)
        _toggle[i] = isOn;
    ApplyGroup();
}

void Activator::SetToggleExclusive(int groupIdx, bool isOn) {
    // With three flags, (1, true) turns 0 and 2 off, then 1 on. Going last lets the chosen group
    // win for an object listed twice.
    for (int i = 0; i < static_cast<int>(_toggle.size()); ++i) {
        if (i != groupIdx) SetToggle(i, !isOn);
    }
    SetToggle(groupIdx, isOn);
}

void Activator::Toggle(int groupIdx) {
    if (!HasFlag(groupIdx)) {
        LogEx::W(Log::UI, "Activator.Toggle: no group {0} of {1} on {2}", groupIdx, _toggle.size(),
                 Owner()->Name());
        return;
    }
    _toggle[static_cast<size_t>(groupIdx)] = !_toggle[static_cast<size_t>(groupIdx)];
    // Applies all groups, so objects switched from elsewhere return to their flags too.
    ApplyGroup();
}

void Activator::Toggle() {
    for (size_t i = 0; i < _toggle.size(); ++i)
        _toggle[i] = !_toggle[i];
    ApplyGroup();
}

}  // namespace UI
