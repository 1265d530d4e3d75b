// Object groups shown by a toggler's state.
#include "ui/toggle/ActiveToggler.h"

#include <algorithm>

namespace UI {

// Maps a toggler's state onto the active state of the objects in _group. The base SetToggle and
// Toggle end up here: the children get the stored state first, then the group shows the visual
// one. The setters by index and SetToggleAll write to the objects directly, so the next Apply
// overwrites them.
void ActiveToggler::Apply() {
    Toggler::Apply();
    const bool shown = VisualToggle();
    engine::Object* exclusiveObject = _exclusive.Get();
    for (const engine::Ref<engine::Object>& entry : _group) {
        engine::Object* each = entry.Get();
        if (each == nullptr) continue;
        if (exclusiveObject != nullptr) {
            // An exclusive object outside _group is not activated here, yet the entries still take
            // the opposite state.
            each->SetActive(each == exclusiveObject ? shown : !shown);
        } else {
            each->SetActive(shown);
        }
    }
}

engine::Object* ActiveToggler::GetElement(int idx) const {
    if (idx < 0 || static_cast<size_t>(idx) >= _group.size()) return nullptr;
    return _group[static_cast<size_t>(idx)].Get();
}

void ActiveToggler::SetToggle(int idx, bool isOn) {
    if (engine::Object* target = GetElement(idx)) target->SetActive(isOn);
}

bool ActiveToggler::GetToggle(int idx) const {
    engine::Object* target = GetElement(idx);
    // An object switched on under an inactive parent reads as false.
    return target != nullptr && target->ActiveInHierarchy();
}

void ActiveToggler::SetToggleEx(engine::Object* target, bool isOn) {
    _exclusive = target;
    Toggler::SetToggle(isOn);
}

void ActiveToggler::SetToggleEx(int idx, bool isOn) {
    if (engine::Object* target = GetElement(idx)) SetToggleEx(target, isOn);
}

void ActiveToggler::SetToggleAll(bool isOn) {
    for (const engine::Ref<engine::Object>& entry : _group) {
        if (engine::Object* each = entry.Get()) each->SetActive(isOn);
    }
}

void ActiveToggler::AddGroup(engine::Object* target) {
    if (target == nullptr) return;
    // Keeps an object from being listed twice. A new entry stays as it is until the next Apply.
    if (std::find(_group.begin(), _group.end(), target) == _group.end()) _group.emplace_back(target);
}

void ActiveToggler::RemoveGroup(engine::Object* target) {
    auto found = std::find(_group.begin(), _group.end(), target);
    if (found != _group.end()) _group.erase(found);
}

}  // namespace UI
