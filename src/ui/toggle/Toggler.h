// UI::Toggler: one on/off state shown by a visual that each subclass fills in, with child togglers
// that follow it (one exclusive child may take the state while the others take its opposite).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "ui/toggle/IToggler.h"

namespace UI {

class Toggler : public engine::Component, public IToggler {
public:
    // The stored state.
    bool _toggle = false;
    // Inverts the state for this component's own visual only; children follow the stored state.
    bool _inverseSelf = false;
    // A template setting for editing tools; not used at run time.
    bool _dontApplyInEditor = false;
    engine::Ref<Toggler> _exclusiveChild;
    std::vector<engine::Ref<Toggler>> _child;

    // The state the visual shows: the stored state, inverted by _inverseSelf. (The leading
    // underscore plus capital of its usual name is reserved in C++.)
    bool VisualToggle() const { return _toggle != _inverseSelf; }
    const std::vector<engine::Ref<Toggler>>& child() const { return _child; }

    // The base step hands the stored state to the children; subclasses then show their visual.
    void Apply() override;
    // Applies only on a change of state: a component already in that state keeps its visual.
    void SetToggle(bool isOn) override;
    // Always applies.
    void Toggle() override;
    // The children become every toggler in this object and below, inactive ones included, less
    // this one.
    virtual void AddTogglersInChildren();
    // Appends every T in this object and below (inactive included), less this one.
    template <class T>
    void AddTogglersInChildren() {
        for (T* found : Owner()->GetComponentsInChildren<T>(true)) {
            if (static_cast<Toggler*>(found) != this) _child.emplace_back(found);
        }
    }
    // Out-of-range indexes are logged and change nothing.
    virtual void SetToggleChild(int childIdx, bool isOn);
    virtual void SetToggleChildEx(Toggler* target, bool isOn);
    virtual void SetToggleChildEx(int childIdx, bool isOn);

protected:
    Toggler* ChildAt(int childIdx, const char* operation) const;
};

}  // namespace UI
