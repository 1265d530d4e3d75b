// UI::ActiveToggler: shows its state by activating a group of objects; with an exclusive object,
// that object shows the state and the rest of the group its opposite (tab bars, state buttons).
#pragma once

#include <vector>

#include "ui/toggle/Toggler.h"

namespace UI {

class ActiveToggler : public Toggler {
public:
    std::vector<engine::Ref<engine::Object>> _group;
    engine::Ref<engine::Object> _exclusive;

    using Toggler::SetToggle;
    void Apply() override;
    // Activates or deactivates the group object at idx; nothing past the end or for an empty entry.
    virtual void SetToggle(int idx, bool isOn);
    // Whether the group object at idx is active in the hierarchy; false past the end or empty.
    virtual bool GetToggle(int idx) const;
    // A new exclusive object, then the base SetToggle: nothing is refreshed when the state stays.
    virtual void SetToggleEx(engine::Object* target, bool isOn);
    virtual void SetToggleEx(int idx, bool isOn);
    // Every object of the group directly; the stored state is not touched.
    virtual void SetToggleAll(bool isOn);

    void AddGroup(engine::Object* target);
    void RemoveGroup(engine::Object* target);
    void ClearGroup() { _group.clear(); }
    engine::Object* GetElement(int idx) const;

    const std::vector<engine::Ref<engine::Object>>& group() const { return _group; }
    engine::Object* exclusive() const { return _exclusive.Get(); }
    void SetExclusive(engine::Object* target) { _exclusive = target; }
};

}  // namespace UI
